/*
 * Writes one page as a TGA file of version 2: header, colour map, pixels from the top left,
 * extension and footer. Tga_PrepareWrite checks the properties and targets the page at a layout;
 * Tga_WritePage looks that layout up again and needs rows in its format. Every size used for the
 * data comes from the header that MakeHeader builds, so the two agree.
 */
#include "imaging/formats/standard/tga/tga_writer.h"

#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/tga/tga_records.h"
#include "imaging/formats/standard/write_params.h"
#include "imaging/properties/ansi_text.h"

namespace
{

// Blue, green and red; the palette's alpha is not stored.
constexpr uint8_t kWrittenMapEntryBits = 24;

const TgaLayout* LayoutParam(const PropList& params)
{
    // The first entry of a type decides, so HighColour15 is written with 15 bits and Rgb8 with 24.
    const TgaLayout* found = std::ranges::find(kTgaLayouts, PropList_GetImageType(params), &TgaLayout::type);
    return found == std::end(kTgaLayouts) ? nullptr : found;
}

TgaHeader MakeHeader(const PageInfo& info, const TgaLayout& layout, bool runLength)
{
    const bool mapped = layout.kind == TgaKind::Mapped;
    // Width and height have 16 bits in the file, so a page 70000 pixels wide is cut to its first
    // 65535. The descriptor of a 32-bit image is 2 << 4 | 8 = 0x28: top left, with eight bits of
    // alpha.
    return {
        .mapType = mapped,
        .imageType = static_cast<uint8_t>(ToUnderlying(layout.kind) | (runLength ? kTgaRunLengthBit : 0)),
        .mapLength = static_cast<uint16_t>(mapped ? std::min(info.header.biClrUsed, kPaletteSize) : 0),
        .mapEntryBits = kWrittenMapEntryBits,
        .width = static_cast<uint16_t>(std::min<uint32_t>(info.Width(), UINT16_MAX)),
        .height = static_cast<uint16_t>(std::min<uint32_t>(info.Height(), UINT16_MAX)),
        .depth = layout.depth,
        .descriptor = static_cast<uint8_t>(ToUnderlying(TgaOrigin::TopLeft) << kTgaOriginShift | layout.alphaBits),
    };
}

ResultCode FillExtension(TgaExtension& extension, const PageInfo& info, const TgaLayout& layout)
{
    extension.keyColour = ToRgbQuad(info.background);
    extension.attributes = layout.alphaBits != 0 ? TgaAttributes::Alpha : TgaAttributes::NoAlpha;
    for (const auto& [property, field] : extension.Texts())
    {
        const CStrBufW* text = PropList_GetText(info.properties, property);
        // A property that is not set leaves its field as zeros, which reads as empty text.
        RETURN_IF_FAILED(OutOfMemoryUnless(!text || PropText_ToAnsi(*text, field)));
    }
    return kOk;
}

ByteSpan PackRow(ByteSpan row, size_t pixelSize, MutableByteSpan packed)
{
    // The packed size sets the count, so a row wider than the header allows is cut here.
    for (size_t x = 0; x < packed.size() / sizeof(uint16_t); ++x)
        StoreLe<uint16_t>(&packed[x * sizeof(uint16_t)], PackHighColour(LoadColour(&row[x * pixelSize], pixelSize)));
    return packed;
}

// Any two equal neighbours make a run.
template <size_t PixelSize>
void WritePackets(BufferedOutput& output, ByteSpan row)
{
    while (!row.empty())
    {
        const size_t pixels = row.size() / PixelSize;
        const auto equalsNext = [&](size_t x) {
            return x + 1 < pixels && std::memcmp(&row[x * PixelSize], &row[(x + 1) * PixelSize], PixelSize) == 0;
        };
        const bool isRun = equalsNext(0);
        size_t count = 1;
        // A raw packet stops before a pixel that equals its successor, so that the run gets its
        // own packet. For A A A B C C the packets are 0x82 A, 0x00 B and 0x81 C.
        while (count < std::min<size_t>(pixels, kTgaLongestPacket) &&
               (isRun ? equalsNext(count - 1) : !equalsNext(count)))
            ++count;
        // One less than the count fits in the seven bits below the flag, since a packet has at
        // most 128 pixels.
        output.Byte(static_cast<uint8_t>((isRun ? kTgaRunPacket : 0) | (count - 1)));
        output.Bytes(row.first((isRun ? 1 : count) * PixelSize));
        row = row.subspan(count * PixelSize);
    }
}

ResultCode WritePixels(BufferedOutput& output, const TgaHeader& header, const PageInfo& info, const RowSource& rows,
                       RowProgress& progress)
{
    // Based on the header's width, which may be smaller than the page's.
    const uint32_t rowSize = header.width * header.PixelSize();
    const bool packs = header.PixelSize() == sizeof(uint16_t);
    ByteBuffer packed;
    RETURN_IF_FAILED(OutOfMemoryUnless(!packs || packed.Resize(rowSize)));
    return WriteRows(rows, info, header.height, output, progress, [&](ByteSpan row) {
        const ByteSpan stored = packs ? PackRow(row, BytesPerPixel(info.format), packed.Span()) : row.first(rowSize);
        // Packets are built from one row at a time, so none goes on into the next. WithPixelSize
        // supplies the size as a constant for the template argument.
        if (header.IsRunLength())
            WithPixelSize(header.PixelSize(), [&](auto size) { WritePackets<size()>(output, stored); });
        else
            output.Bytes(stored);
    });
}

} // namespace

ResultCode Tga_PrepareWrite(PageInfo& info, PageOpList& options, ResultCode& result)
{
    const std::optional<uint32_t> compression = PropList_GetInt(info.properties, kPropCompression);
    // A missing compression equals neither value and is refused too.
    if (!PropList_GetInt(info.properties, kPropImageType) ||
        (compression != kCompressionNone && compression != kCompressionRunLength))
        return kFormatInvalidIdentifier;
    const TgaLayout* layout = LayoutParam(info.properties);
    // For an unknown type the two codes differ: `result` names the identifier, while the return
    // value is the internal error.
    result = layout ? kOk : kFormatInvalidIdentifier;
    if (!layout)
        return kFormatInternalError;
    TargetFormat(info, layout->format);
    if (layout->kind != TgaKind::Mapped)
        return kOk;
    // Only a mapped image has to be reduced to a palette.
    RETURN_IF_FAILED(AppendDitherOption(info, options));
    return OutOfMemoryUnless(options.Append(PaletteModeOp(PaletteMode::Optimal)));
}

ResultCode Tga_WritePage(CStream& stream, const PageInfo& info, const RowSource& rows, ProgressRecord& record)
{
    const TgaLayout* layout = LayoutParam(info.properties);
    const std::optional<uint32_t> compression = PropList_GetInt(info.properties, kPropCompression);
    if (!layout || !compression)
        return kFormatInvalidIdentifier;
    if (!CanFetchRows(rows, info, layout->format))
        return kFormatInvalidArgument;
    const TgaHeader header = MakeHeader(info, *layout, compression == kCompressionRunLength);
    TgaExtension extension;
    // Filled before anything is written, so that a failure here leaves the stream as it was.
    RETURN_IF_FAILED(FillExtension(extension, info, *layout));

    RETURN_IF_FAILED(stream.SeekTo(0));
    BufferedOutput output(stream);
    output.Bytes(BytesOf(header));
    // Without a colour map MapEntries() is 0, and nothing is written.
    for (const RgbQuad& entry : std::span(info.palette).first(header.MapEntries()))
        output.Bytes(BytesOf(entry).first(header.MapEntrySize()));
    RowProgress progress(record, header.height, 1);
    RETURN_IF_FAILED(WritePixels(output, header, info, rows, progress));

    // Taken between the pixels and the extension, as this is where the extension starts.
    const TgaFooter footer{.extensionPosition = ClampToUInt32(output.Position())};
    output.Bytes(BytesOf(extension));
    output.Bytes(BytesOf(footer));
    // The buffer must be emptied before the stream's position tells the end of the file. Setting
    // the size there drops what remains of longer earlier content.
    RETURN_IF_FAILED(output.Flush());
    return stream.SetSize(stream.GetPosition()).Code();
}
