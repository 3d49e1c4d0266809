// Recognises and describes TGA files, and holds their coder table.
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/tga/tga_pixel_reader.h"
#include "imaging/formats/standard/tga/tga_writer.h"
#include "imaging/properties/ansi_text.h"

namespace
{

// Serves for the pixels and for the entries of a colour map.
constexpr bool IsColourDepth(uint8_t bits)
{
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

bool IsPlausible(const TgaHeader& header, int64_t fileSize)
{
    // Kind() leaves out the run-length bit, so image types 1 to 3 and 9 to 11 pass. At least one
    // byte must follow the colour map: with no ID and 256 entries of 24 bits the pixels start at
    // 18 + 768 = 786, and a file of 786 bytes is refused.
    return header.Kind() >= TgaKind::Mapped && header.Kind() <= TgaKind::Gray &&
           (header.depth == 8 || IsColourDepth(header.depth)) && (header.descriptor & kTgaInterleaveMask) == 0 &&
           fileSize > header.DataPosition();
}

ResultCode ReadFooter(CStream& stream, TgaFooter& footer)
{
    // The stream must hold at least the 26 bytes of a footer, or the position is negative.
    // Tga_Probe checks this first, and Tga_GetPageInfo reads a footer only after a probe that
    // found one.
    return ReadBytesAt(stream, stream.GetSize() - int64_t{sizeof(footer)}, MutableBytesOf(footer));
}

// Only the footer of version 2 has a signature, so an older file is no more than possible.
ProbeVerdict Tga_Probe(CStream& stream)
{
    TgaHeader header;
    if (stream.GetSize() <= int64_t{sizeof(header)})
        return ProbeVerdict::NoMatch;
    if (const ResultCode read = ReadBytesAt(stream, 0, MutableBytesOf(header)); Failed(read))
        return UnreadableVerdict(read);
    if (!IsPlausible(header, stream.GetSize()))
        return ProbeVerdict::NoMatch;

    TgaFooter footer;
    // With fewer than 26 bytes after the colour map, a footer would overlap the records before it,
    // so none is looked for.
    if (stream.GetSize() - header.DataPosition() < int64_t{sizeof(footer)})
        return ProbeVerdict::Possible;
    if (const ResultCode read = ReadFooter(stream, footer); Failed(read))
        return UnreadableVerdict(read);
    return footer.signature == kTgaSignature ? ProbeVerdict::Match : ProbeVerdict::Possible;
}

const TgaLayout* FindLayout(const TgaHeader& header, bool hasAlpha)
{
    // The first fitting entry wins. For 32 bits with alpha that is the Bgra32 entry; without alpha
    // it is skipped and the later Bgr24 entry is found. A combination that the table lacks, such
    // as a mapped image of 16 bits, gives null.
    const TgaLayout* found = std::ranges::find_if(kTgaLayouts, [&](const TgaLayout& layout) {
        return layout.kind == header.Kind() && layout.depth == header.depth && (hasAlpha || layout.alphaBits == 0);
    });
    return found == std::end(kTgaLayouts) ? nullptr : found;
}

// Clears `hasAlpha` when the extension says that the alpha bits mean nothing.
ResultCode ReadExtension(CStream& stream, uint32_t position, PageInfo& info, bool& hasAlpha)
{
    TgaExtension extension;
    // An extension that cannot be read costs only a warning, since the pixels do not depend on it.
    // The caller's hasAlpha then stays as the header set it.
    if (Failed(ReadBytesAt(stream, position, MutableBytesOf(extension))) || extension.size != sizeof(extension))
        return kFormatDamagedImage;
    const RgbQuad key = extension.keyColour;
    info.background = MakeColour(key.red, key.green, key.blue, key.reserved);
    // The attributes are a raw byte from the file, so values above the last defined one occur as
    // well and count as no alpha.
    if (extension.attributes == TgaAttributes::NoAlpha || extension.attributes > TgaAttributes::Premultiplied)
        hasAlpha = false;
    for (const auto& [property, field] : extension.Texts())
    {
        // A field that is full has no terminator; find then answers its end, and the length is
        // that of the whole field.
        const auto length = static_cast<int32_t>(std::ranges::find(field, '\0') - field.begin());
        RETURN_IF_FAILED(OutOfMemoryUnless(PropList_SetAnsiText(info.properties, property, field.data(), length)));
    }
    return kOk;
}

RgbQuad MapEntry(const uint8_t* stored, const TgaHeader& header)
{
    // An entry size that is not known still yields an opaque entry, so the map can be read on to
    // its end.
    if (!IsColourDepth(header.mapEntryBits))
        return {.reserved = kOpaque};
    if (header.MapEntrySize() != sizeof(uint16_t))
        return LoadColour(stored, header.MapEntrySize());
    RgbQuad entry = UnpackHighColour(LoadLe<uint16_t>(stored));
    // With 15 bits the top bit carries no alpha, although UnpackHighColour has read it as such.
    if (header.mapEntryBits == 15)
        entry.reserved = kOpaque;
    return entry;
}

ResultCode ReadColourMap(CStream& stream, const TgaHeader& header, Palette& palette)
{
    BufferedInput input(stream);
    if (!input.SeekTo(header.MapPosition()))
        return kFormatDamagedImage;
    // Holds the largest entry that the header can state: 255 bits take 32 bytes.
    std::array<uint8_t, PackedBytes(1, UINT8_MAX)> stored;
    // The first stored entry belongs at mapFirst: with mapFirst 16 and 32 entries, palette entries
    // 16 to 47 are set. Those beyond the palette are not read, and the pixels are found through
    // DataPosition() anyway.
    for (uint32_t i = header.mapFirst; i < std::min(header.mapFirst + header.MapEntries(), kPaletteSize); ++i)
    {
        if (input.Read({stored.data(), header.MapEntrySize()}) != header.MapEntrySize())
            return kFormatDamagedImage;
        palette[i] = MapEntry(stored.data(), header);
    }
    return kOk;
}

// What brings the first stored pixel to its corner.
bool AppendOriginOp(TgaOrigin origin, PageOpList& ops)
{
    // The page's rows run from the top left, so this origin needs no step. False therefore means
    // only that Append failed.
    if (origin == TgaOrigin::TopLeft)
        return true;
    if (origin == TgaOrigin::TopRight)
        return ops.Append({PageOpCode::Mirror});
    return ops.Append({origin == TgaOrigin::BottomLeft ? PageOpCode::FlipRows : PageOpCode::Rotate180});
}

// Reading needs its calls in order: Tga_Open finds out about the footer, Tga_GetPageInfo fills the
// header and the layout, and Tga_ReadPage relies on both. WritePage uses none of this state.
class TgaHandle : public CMemObject
{
public:
    ResultCode Tga_Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = 0;
        const ProbeVerdict verdict = Tga_Probe(stream);
        // Match is given only for a file with the signature; a merely possible file is opened too,
        // as one without a footer.
        m_hasFooter = verdict == ProbeVerdict::Match;
        RETURN_IF_FAILED(FailureOf(verdict));
        if (verdict == ProbeVerdict::NoMatch)
            return kFormatInvalidFile;
        pageCount = 1;
        return kOk;
    }

    ResultCode Tga_GetPageInfo(uint32_t, CStream& stream, PageInfo& info)
    {
        // Cleared first, so that Tga_ReadPage refuses to work after a call that failed here.
        m_layout = nullptr;
        RETURN_IF_FAILED(ReadBytesAt(stream, 0, MutableBytesOf(m_header)));
        TgaFooter footer;
        if (m_hasFooter)
            RETURN_IF_FAILED(ReadFooter(stream, footer));
        // A footer that was not read still holds the signature as its default value, so
        // m_hasFooter has to be tested as well.
        m_hasFooter = m_hasFooter && footer.signature == kTgaSignature;

        bool hasAlpha = (m_header.descriptor & kTgaAlphaBitsMask) != 0;
        ResultCode result = kOk;
        // Position 0 means that there is no extension. A warning stays in the result while the
        // page is described further.
        if (m_hasFooter && footer.extensionPosition != 0)
            RETURN_IF_FAILED(result = ReadExtension(stream, footer.extensionPosition, info, hasAlpha));
        m_layout = FindLayout(m_header, hasAlpha);
        if (!m_layout)
            return kFormatUnsupportedFile;

        DescribePage(info, m_header.width, m_header.height, m_layout->format);
        // Any failure in the colour map becomes a warning, and the entries read before it are
        // kept.
        if (m_layout->kind == TgaKind::Mapped && ReadColourMap(stream, m_header, info.palette) != kOk)
            result = kFormatDamagedImage;
        RETURN_IF_FAILED(SetProperties(info.properties));
        return result;
    }

    ResultCode Tga_ReadPage(uint32_t, CStream& stream, PageInfo& info, PageOpList& ops, ProgressRecord& record)
    {
        // The page must still have the format and size that Tga_GetPageInfo gave it.
        if (!m_layout || !HoldsPixels(info, m_layout->format, m_header.width, m_header.height))
            return kFormatInvalidArgument;
        RETURN_IF_FAILED(stream.SeekTo(m_header.DataPosition()));
        RETURN_IF_FAILED(OutOfMemoryUnless(AppendOriginOp(m_header.Origin(), ops)));
        // Operations pass over the rows once more, so 100 rows with a flip count as 200 steps. The
        // origin's operation must have been appended by now.
        RowProgress progress(record, info.Height() * (ops.IsEmpty() ? 1 : 2), 1);
        return Tga_ReadPixels(stream, m_header, info, progress);
    }

    ResultCode WritePage(CStream& stream, PageInfos infos, std::span<const RowSource> rows, ProgressRecord& progress)
    {
        // Only the first page is checked and written. An empty list stays empty here, where
        // first(1) would reach past its end.
        RETURN_IF_FAILED(CheckPagesToWrite(infos.first(std::min<size_t>(infos.size(), 1)), rows));
        return Tga_WritePage(stream, *infos.front(), rows.front(), progress);
    }

private:
    ResultCode SetProperties(PropList& properties) const
    {
        const uint32_t compression = m_header.IsRunLength() ? kCompressionRunLength : kCompressionNone;
        return OutOfMemoryUnless(PropList_SetAll(properties, {{kPropFormat, kTgaDescriptor.id},
                                                              {kPropImageType, m_layout->type},
                                                              {kPropBitsPerPixel, m_header.depth},
                                                              {kPropCompression, compression},
                                                              {kPropVersion, m_hasFooter ? 2 : 1},
                                                              {kPropOriginX, uint32_t{m_header.xOrigin}},
                                                              {kPropOriginY, uint32_t{m_header.yOrigin}}}));
    }

    // Also decides whether the file is reported as version 2 or 1.
    bool m_hasFooter = false;
    TgaHeader m_header;
    const TgaLayout* m_layout = nullptr;
};

} // namespace

constinit const FormatCoderTable kTgaCoder{
    .probe = Tga_Probe,
    .create = kCreateSlot<TgaHandle>,
    .release = kReleaseSlot<TgaHandle>,
    .open = kCoderSlot<&TgaHandle::Tga_Open>,
    .pageInfo = kCoderSlot<&TgaHandle::Tga_GetPageInfo>,
    .readPage = kCoderSlot<&TgaHandle::Tga_ReadPage>,
    .prepareWrite = PrepareFirstPage<Tga_PrepareWrite>,
    .writePage = kCoderSlot<&TgaHandle::WritePage>,
};
