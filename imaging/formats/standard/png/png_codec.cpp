/*
 * Answers the plugin's calls for PNG files through a table of slots that lead to PngCodec. The
 * entry points that read share EnsureHeader, which walks the chunks once per codec and keeps the
 * header, the colours, the ancillary data and the offset of the first IDAT chunk. GetPageInfo
 * describes the page from that state, and ReadImage hands it to a PngPixelReader. An IDAT chunk is
 * accepted only after a valid IHDR, so a call that gets past EnsureHeader may use both m_header
 * and m_firstIdat.
 */
#include "imaging/formats/standard/png/png_codec.h"

#include "foundation/byte_reader.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/coder_slots.h"
#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/png/pixel_reader.h"
#include "imaging/formats/standard/png/png_writer.h"

namespace
{

ProbeVerdict Png_Probe(CStream& stream)
{
    return MatchIf(Png_CheckSignature(stream, kPngSignature));
}

ImageType ImageTypeOf(const PngHeader& header)
{
    using enum ImageType;
    const bool deep = header.bitDepth == 16;
    // This relies on the indexed types being numbered by their depth: 4 bits gives Indexed1 + 3,
    // and 8 bits gives Indexed1 + 7.
    if (header.IsIndexed())
        return ImageType{ToUnderlying(Indexed1) + header.bitDepth - 1};
    if (header.IsRgb())
        return header.HasAlpha() ? (deep ? Rgba16 : Rgba8) : (deep ? Rgb16 : Rgb8);
    // Grey of 1, 2 or 4 bits is reported as Gray8. The true depth is in kPropBitsPerChannel.
    return header.HasAlpha() ? (deep ? GrayAlpha16 : GrayAlpha8) : (deep ? Gray16 : Gray8);
}

} // namespace

constinit const FormatCoderTable kPngCoder{
    .probe = Png_Probe,
    .create = kCreateSlot<PngCodec>,
    .release = kReleaseSlot<PngCodec>,
    .open = kCoderSlot<&PngCodec::OpenHeader>,
    .pageInfo = kCoderSlot<&PngCodec::GetPageInfo>,
    .readPage = kCoderSlot<&PngCodec::ReadImage>,
    .prepareWrite = PrepareFirstPage<Png_PrepareWrite>,
    .writePage = WriteFirstPage<PngCodec, Png_WritePage>,
};

ResultCode PngCodec::OpenHeader(CStream& stream, uint32_t& pageCount)
{
    pageCount = 0;
    RETURN_IF_FAILED(EnsureHeader(stream, HeaderPass::UpToImageData));
    pageCount = 1;
    return kOk;
}

ResultCode PngCodec::GetPageInfo(uint32_t page, CStream& stream, PageInfo& info)
{
    if (page != 0)
        return kFormatInvalidPageNumber;
    RETURN_IF_FAILED(EnsureHeader(stream, HeaderPass::WholeFile));
    const PngHeader& header = *m_header;
    DescribePage(info, header.width, header.height, PageFormat());
    // CopyTo looks at the page's format to decide on a palette, so DescribePage has to come first.
    m_colours.CopyTo(info, header);
    const bool stored = PropList_SetAll(info.properties, {
                                                             {kPropImageType, ImageTypeOf(header)},
                                                             {kPropFormat, kPngDescriptor.id},
                                                             {kPropCompression, FormatCompression::Deflate},
                                                             {kPropDpiX, m_ancillary.Dpi().x},
                                                             {kPropDpiY, m_ancillary.Dpi().y},
                                                             {kPropBitsPerChannel, header.bitDepth},
                                                             {kPropChannels, header.Channels()},
                                                             {kPropBitsPerPixel, header.BitsPerPixel()},
                                                             {kPropInterlaced, header.interlaced},
                                                             {kPropAlpha, header.HasAlpha() ? header.bitDepth : 0},
                                                         });
    return stored ? m_ancillary.CopyTo(info.properties) : kFormatOutOfMemory;
}

ResultCode PngCodec::ReadImage(uint32_t, CStream& stream, PageInfo& info, PageOpList& ops, ProgressRecord& progress)
{
    RETURN_IF_FAILED(EnsureHeader(stream, HeaderPass::UpToImageData));
    const PngHeader& header = *m_header;
    if (!HoldsPixels(info, PageFormat(), header.width, header.height))
        return kFormatInvalidArgument;
    RETURN_IF_FAILED(OutOfMemoryUnless(!header.IsRgb() || ops.Append({PageOpCode::SwapBlueRed})));
    RETURN_IF_FAILED(m_ancillary.AppendGammaOp(ops));

    // The total leaves room for the swap.
    const uint64_t walks = header.Passes().size() + header.IsRgb();
    // An interlaced true colour image of 100 rows counts 7 passes and 1 swap, 800 rows in all, and
    // a plain grey one counts 100. The product is taken in 64 bits because eight times a large
    // height passes 32.
    RowProgress rows(progress, walks * header.height, header.interlaced ? header.height : 1);
    const ResultCode result = PngPixelReader(stream, header, m_colours, info).Read(*m_firstIdat, rows);
    // An indexed image without a palette is still read, but its success is turned into damage. A
    // worse result from Read is passed on as it is.
    return result == kOk && header.IsIndexed() && !m_colours.HasPalette() ? kFormatDamagedImage : result;
}

ResultCode PngCodec::EnsureHeader(CStream& stream, HeaderPass pass)
{
    // The flag is set before the chunks are read, so a failed walk is not repeated: later calls
    // find no m_firstIdat and answer kFormatCorruptFile. A wrong signature leaves the flag clear
    // and is tested again.
    if (!m_signatureChecked)
    {
        if (!Png_CheckSignature(stream, kPngSignature))
            return kFormatUnsupportedFile;
        m_signatureChecked = true;

        // Once the image data has been found, damage can only cost rows.
        const ResultCode result = ReadHeaderChunks(stream, pass);
        if (Failed(result) && !m_firstIdat)
            return result;
    }
    return m_firstIdat ? kOk : kFormatCorruptFile;
}

ResultCode PngCodec::ReadHeaderChunks(CStream& stream, HeaderPass pass)
{
    PngChunkStream chunks(stream, CrcCheck::Off);
    for (;;)
    {
        RETURN_IF_FAILED(chunks.ReadChunkHeader());
        RETURN_IF_FAILED(ReadChunk(chunks));
        // Up to the image data, the walk stops at the first IDAT without skipping it. Otherwise it
        // goes on to IEND, and a file cut short on the way ends in an error that EnsureHeader
        // forgives.
        if (chunks.Type() == ChunkType::Iend || (m_firstIdat && pass == HeaderPass::UpToImageData))
            return kOk;
        RETURN_IF_FAILED(chunks.SkipData());
    }
}

ResultCode PngCodec::ReadChunk(PngChunkStream& chunks)
{
    switch (chunks.Type())
    {
    case ChunkType::Ihdr:
        return Png_ReadIHDR(chunks);
    case ChunkType::Plte:
        return m_header ? m_colours.Png_ReadPLTE(chunks, *m_header) : kFormatCorruptFile;
    case ChunkType::Trns:
        return m_header ? m_colours.ReadTrns(chunks, *m_header) : kOk;
    case ChunkType::Bkgd:
        return m_header ? m_colours.ReadBkgd(chunks, *m_header) : kOk;
    case ChunkType::Idat:
        if (!m_header)
            return kFormatCorruptFile;
        // Only the first IDAT sets the offset. The later ones belong to the same data and are
        // found by the row decoder.
        m_firstIdat = m_firstIdat.value_or(chunks.Position());
        return kOk;
    default:
        return m_ancillary.ReadChunk(chunks);
    }
}

ResultCode PngCodec::Png_ReadIHDR(PngChunkStream& chunks)
{
    uint8_t data[PngHeader::kStoredSize];
    if (m_header || chunks.Remaining() != sizeof(data))
        return kFormatCorruptFile;
    RETURN_IF_FAILED(chunks.ReadData(data));
    ByteReader in(data, kFormatCorruptFile);
    // The braces matter: they make the reads happen from left to right, in the order of the stored
    // fields.
    PngHeader header{in.Be<uint32_t>(), in.Be<uint32_t>(), in.Byte(), PngColourType{in.Byte()}};
    in.Skip(2); // the compression and filter methods, of which the standard has one each
    header.interlaced = in.Byte() != 0;
    if (!header.IsValid())
        return kFormatCorruptFile;
    // The header is kept only once it is valid, since the sizes computed from it elsewhere depend
    // on that.
    m_header = header;
    return kOk;
}

PixelFormat PngCodec::PageFormat() const
{
    // Transparency is tested first, because even a 1 bit indexed image needs Bgra32 once its
    // entries have alphas.
    if (m_colours.HasPaletteAlpha())
        return PixelFormat::Bgra32;
    if (m_header->bitDepth == 1)
        return PixelFormat::Mono;
    return m_header->IsIndexed() ? PixelFormat::Indexed : DirectFormat(m_header->IsRgb(), m_header->HasAlpha());
}
