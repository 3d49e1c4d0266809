/*
 * Reads a JNG picture in two stages. The first walks through the chunks and keeps the header, the
 * ancillary data and the place where each kind of picture data starts; the second seeks back to
 * those places and decodes. Colour is stored in the page first, and alpha, from JPEG or PNG data,
 * is then merged into the same rows. JngCodec carries the findings from call to call, so ReadImage
 * depends on an earlier Jng_Open or GetPageInfo. Damage behind the start of the JPEG data does not
 * stop the file from opening.
 */
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/coder_slots.h"
#include "imaging/formats/standard/jng/jng_header.h"
#include "imaging/formats/standard/jng/jng_jpeg_stream.h"
#include "imaging/formats/standard/jng/jng_writer.h"
#include "imaging/formats/standard/png/ancillary_data.h"
#include "imaging/formats/standard/png/row_decoder.h"
#include "imaging/formats/standard/png/samples.h"

namespace
{

class JngCodec : public CMemObject
{
public:
    ResultCode Jng_Open(CStream& stream, uint32_t& pageCount);
    ResultCode GetPageInfo(uint32_t page, CStream& stream, PageInfo& info);
    ResultCode ReadImage(uint32_t page, CStream& stream, PageInfo& info, PageOpList& ops, ProgressRecord& record);

private:
    ResultCode EnsureHeader(CStream& stream);
    ResultCode ReadHeaderChunks(CStream& stream);
    ResultCode ReadChunk(PngChunkStream& chunks);
    ResultCode ReadJhdr(PngChunkStream& chunks);
    uint64_t DecoderBytes(CStream& stream) const;
    ResultCode ReadAlpha(CStream& stream, PageInfo& info, RowProgress& progress) const;
    ResultCode ReadAlphaPng(CStream& stream, PageInfo& info, RowProgress& progress) const;

    bool m_signatureChecked = false;
    // Set when the walk failed after JPEG data had been found. ReadAlpha then takes absent alpha
    // for damage.
    bool m_cutShort = false;
    std::optional<JngHeader> m_header;
    // This and the next two are stream positions noted by ReadChunk, for decoding to seek back to.
    // An empty one means that the walk met no such chunk.
    std::optional<int64_t> m_firstJdat;
    std::optional<int64_t> m_firstJdaa;
    std::optional<int64_t> m_firstIdat;
    PngAncillaryData m_ancillary;
};

ResultCode JngCodec::Jng_Open(CStream& stream, uint32_t& pageCount)
{
    pageCount = 0;
    RETURN_IF_FAILED(EnsureHeader(stream));
    pageCount = 1;
    return kOk;
}

ResultCode JngCodec::GetPageInfo(uint32_t page, CStream& stream, PageInfo& info)
{
    if (page != 0)
        return kFormatInvalidPageNumber;
    RETURN_IF_FAILED(EnsureHeader(stream));
    JngHeader& header = *m_header;
    // The header declares no alpha depth although JPEG alpha was found. It is corrected here, so
    // that kPropAlphaType names what the file really holds.
    if (header.alphaDepth == 0 && m_firstJdaa)
        header.SetAlphaType(JngAlphaType::Jpeg);
    DescribePage(info, header.width, header.height, header.layout.format);
    info.decoderBytes = DecoderBytes(stream);

    PropList& properties = info.properties;
    const Resolution dpi = m_ancillary.Dpi();
    const bool stored = PropList_SetAll(properties, {
                                                        {kPropFormat, kJngDescriptor.id},
                                                        {kPropImageType, ImageTypeOf(header.layout)},
                                                        {kPropBitsPerChannel, header.layout.precision},
                                                        {kPropInterlaced, header.progressive},
                                                        {kPropAlpha, HasAlpha(info.format)},
                                                    });
    // A resolution of 0 is left out of the properties, for each direction by itself.
    RETURN_IF_FAILED(OutOfMemoryUnless(stored && (dpi.x == 0 || PropList_Set(properties, kPropDpiX, dpi.x)) &&
                                       (dpi.y == 0 || PropList_Set(properties, kPropDpiY, dpi.y))));
    if (HasAlpha(info.format))
        RETURN_IF_FAILED(OutOfMemoryUnless(PropList_Set(properties, kPropAlphaType, header.AlphaType())));
    return m_ancillary.CopyTo(properties);
}

ResultCode JngCodec::ReadImage(uint32_t page, CStream& stream, PageInfo& info, PageOpList& ops, ProgressRecord& record)
{
    if (page != 0)
        return kFormatInvalidPageNumber;
    // Nothing is parsed here. A file that has only alpha data can get through EnsureHeader, but
    // without colour there is no picture to decode.
    if (!m_header || !m_firstJdat)
        return kFormatCorruptFile;
    const JpegLayout layout = m_header->layout;
    if (!HoldsPixels(info, layout.format, m_header->width, m_header->height))
        return kFormatInvalidArgument;
    RETURN_IF_FAILED(m_ancillary.AppendGammaOp(ops));

    // The colour goes first and is stored opaque, so that a row stays visible when its alpha is missing.
    RowProgress progress(record, info,
                         1 + HasAlpha(layout.format) + IsTrueColour(layout.format) + m_ancillary.HasGamma());
    const ResultCode colour =
        JngJpegStream(stream, Plane::Colour, layout.precision).ReadPlane(*m_firstJdat, info, progress);
    // Only a failure skips the alpha; colour that came with a warning still gets it.
    if (Failed(colour) || !HasAlpha(layout.format))
        return colour;
    const ResultCode alpha = ReadAlpha(stream, info, progress);
    // The colour is already in the page, so corrupt alpha costs only a warning. Other failures,
    // such as a lack of memory, are passed on as they are.
    if (alpha == kFormatCorruptFile)
        return kFormatDamagedImage;
    // When the alpha is in order the colour's result stands, so that a warning from the colour is
    // not lost.
    return alpha == kOk ? colour : alpha;
}

ResultCode JngCodec::EnsureHeader(CStream& stream)
{
    if (!m_signatureChecked)
    {
        if (!Png_CheckSignature(stream, kJngSignature))
            return kFormatUnsupportedFile;
        // Set before the walk, so that the chunks are walked at most once; later calls go by what
        // it left in the members.
        m_signatureChecked = true;

        // Once JPEG data has been found, damage can only cost rows.
        const ResultCode result = ReadHeaderChunks(stream);
        // A lack of memory says nothing about the file, so it is passed on even when data was
        // found.
        if (Failed(result) && (IsOutOfMemory(result) || (!m_firstJdat && !m_firstJdaa)))
            return result;
        m_cutShort = Failed(result);
    }
    // Tested at each call, so a file without a JHDR chunk, or with a width or height of 0, is
    // refused each time.
    return m_header && m_header->width != 0 && m_header->height != 0 ? kOk : kFormatCorruptFile;
}

ResultCode JngCodec::ReadHeaderChunks(CStream& stream)
{
    PngChunkStream chunks(stream, CrcCheck::Off); // the data is checked when it is decoded
    for (;;)
    {
        RETURN_IF_FAILED(chunks.ReadChunkHeader());
        // Only IEND ends the walk with success, and only if colour or PNG alpha was met on the
        // way. A file that stops earlier leaves through a failure, which EnsureHeader weighs.
        if (chunks.Type() == ChunkType::Iend)
            return m_firstJdat || m_firstIdat ? kOk : kFormatCorruptFile;
        RETURN_IF_FAILED(ReadChunk(chunks));
        // Passes over whatever ReadChunk left unread, so a case may read all of a chunk's data or,
        // like those that note a position, none.
        RETURN_IF_FAILED(chunks.SkipData());
    }
}

ResultCode JngCodec::ReadChunk(PngChunkStream& chunks)
{
    const auto remember = [&](std::optional<int64_t>& first) {
        // The first position is kept: after a JDAT at 200, another at 900 changes nothing, and
        // decoding runs on from the first through the later ones.
        first = first.value_or(chunks.Position());
        return kOk;
    };
    switch (chunks.Type())
    {
    case ChunkType::Jhdr:
        return ReadJhdr(chunks);
    case ChunkType::Jdat:
        return remember(m_firstJdat);
    case ChunkType::Jdaa:
        return remember(m_firstJdaa);
    case ChunkType::Idat:
        return remember(m_firstIdat);
    default:
        return m_ancillary.ReadChunk(chunks);
    }
}

ResultCode JngCodec::ReadJhdr(PngChunkStream& chunks)
{
    uint8_t data[JngHeader::kStoredSize];
    // The buffer has a fixed size, so a chunk of another length is refused before it is read.
    if (chunks.Remaining() != sizeof(data))
        return kFormatCorruptFile;
    RETURN_IF_FAILED(chunks.ReadData(data));
    m_header = JngHeader::Parse(data);
    return kOk;
}

// The colour and a JPEG alpha are decoded one after the other, so only the larger of their buffers is held at once.
uint64_t JngCodec::DecoderBytes(CStream& stream) const
{
    // Needs a header that EnsureHeader has accepted, as m_header is used without a test.
    uint64_t bytes = 0;
    if (m_firstJdat)
        bytes = JngJpegStream(stream, Plane::Colour, m_header->layout.precision).WholePictureBytes(*m_firstJdat);
    if (m_firstJdaa && HasAlpha(m_header->layout.format))
        bytes = std::max(bytes, JngJpegStream(stream, Plane::Alpha, kJpegPrecision).WholePictureBytes(*m_firstJdaa));
    return bytes;
}

ResultCode JngCodec::ReadAlpha(CStream& stream, PageInfo& info, RowProgress& progress) const
{
    // What was found decides, not the header's alpha method: JPEG alpha comes before PNG alpha.
    // With neither, the alpha stays opaque as the colour pass stored it, which is a warning only
    // if the walk was cut short.
    if (m_firstJdaa)
        return JngJpegStream(stream, Plane::Alpha, kJpegPrecision).ReadPlane(*m_firstJdaa, info, progress);
    if (m_firstIdat)
        return ReadAlphaPng(stream, info, progress);
    return m_cutShort ? kFormatDamagedImage : kOk;
}

ResultCode JngCodec::ReadAlphaPng(CStream& stream, PageInfo& info, RowProgress& progress) const
{
    // The depth comes straight from the file, so the image is checked before the row decoder is
    // set up with it.
    const PngHeader image = m_header->AlphaImage();
    if (!image.IsValid())
        return kFormatCorruptFile;
    ByteBuffer alphas;
    RETURN_IF_FAILED(OutOfMemoryUnless(alphas.Resize(image.width)));
    PngRowDecoder decoder(stream, image, OtherChunks::AreSkipped);
    RETURN_IF_FAILED(decoder.Start(*m_firstIdat));
    // Unpacks one row of levels and puts them into the alpha of the page's row. A row that cannot
    // be decoded answers the warning and keeps its opaque alpha.
    const auto store = [&](MutableByteSpan row) {
        const uint8_t* stored = decoder.ReadRow();
        if (!stored)
            return kFormatDamagedImage;
        UnpackLevels(stored, image.bitDepth, alphas.Span());
        StorePlane(alphas.Span(), Plane::Alpha, info.format, row.data());
        return kOk;
    };
    // The rows are locked for reading as well as writing, because the colour beside the alpha must
    // survive.
    RETURN_IF_FAILED(ForEachRow(info, LockFlags::ReadWrite, progress, store));
    return decoder.Finish();
}

ProbeVerdict Jng_Probe(CStream& stream)
{
    return MatchIf(Png_CheckSignature(stream, kJngSignature));
}

} // namespace

constinit const FormatCoderTable kJngCoder{
    .probe = Jng_Probe,
    .create = kCreateSlot<JngCodec>,
    .release = kReleaseSlot<JngCodec>,
    .open = kCoderSlot<&JngCodec::Jng_Open>,
    .pageInfo = kCoderSlot<&JngCodec::GetPageInfo>,
    .readPage = kCoderSlot<&JngCodec::ReadImage>,
    .prepareWrite = PrepareFirstPage<Jng_PrepareWrite>,
    .writePage = WriteFirstPage<JngCodec, Jng_WritePage>,
};
