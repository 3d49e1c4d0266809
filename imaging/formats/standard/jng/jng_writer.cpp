/*
 * Writes one page as a JNG file: the signature and header chunks, the colour as JPEG data, the
 * alpha as JPEG or PNG data, and the end chunk. Jng_PrepareWrite chooses the pixel format from the
 * image type and announces that a page with alpha will be read from its frame. Jng_WritePage
 * checks that the page fits that choice before it writes anything. One JngHeader, built from the
 * properties, decides how both planes are stored.
 */
#include "imaging/formats/standard/jng/jng_writer.h"

#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/jng/jng_header.h"
#include "imaging/formats/standard/jng/jng_jpeg_stream.h"
#include "imaging/formats/standard/png/row_encoder.h"
#include "imaging/formats/standard/png/samples.h"
#include "imaging/formats/standard/write_params.h"

namespace
{

JngHeader HeaderFor(const PageInfo& info)
{
    constexpr JpegLayout kFallback{PixelFormat::Bgr24, kJpegPrecision};
    JngHeader header{info.Width(), info.Height(),
                     JpegLayoutOf(PropList_GetImageType(info.properties)).value_or(kFallback)};
    if (HasAlpha(header.layout.format))
    {
        const auto type = PropList_GetInt(info.properties, kPropAlphaType);
        // An alpha type that is missing or beyond the last enumerator becomes Png8.
        header.SetAlphaType(type && JngAlphaType{*type} <= JngAlphaType::Jpeg ? JngAlphaType{*type}
                                                                              : JngAlphaType::Png8);
    }
    return header;
}

ResultCode WriteHeaderChunks(CStream& stream, const JngHeader& header, const PropList& properties)
{
    ByteBuffer data;
    RETURN_IF_FAILED(header.Store(data));
    RETURN_IF_FAILED(stream.WriteBytes(kJngSignature));
    RETURN_IF_FAILED(WriteChunk(stream, ChunkType::Jhdr, data.Span()));
    RETURN_IF_FAILED(WriteTexts(stream, properties));
    return WritePhys(stream, properties);
}

void ReduceAlphas(MutableByteSpan alphas, const PngHeader& image)
{
    // Levels of 8 bits are already in range, and for 16 bits they are left to PackSamples.
    if (image.bitDepth >= 8)
        return;
    // Scaling rounds down: at 4 bits, 200 becomes 200 * 15 / 255 = 11. At 1 bit that would turn
    // 254 into 0 and keep only full opacity, so the level is compared with the middle instead: 128
    // gives 1 and 127 gives 0.
    for (uint8_t& alpha : alphas)
        alpha = static_cast<uint8_t>(image.bitDepth == 1 ? alpha > kOpaque / 2 : alpha * image.MaxSample() / kOpaque);
}

ResultCode WriteAlphaPng(CStream& stream, const PngHeader& image, PageInfo& info, RowProgress& progress)
{
    ByteBuffer alphas;
    RETURN_IF_FAILED(OutOfMemoryUnless(alphas.Resize(image.width)));
    PngRowEncoder encoder(stream, image, PngFilterSet::None);
    RETURN_IF_FAILED(encoder.Start(info.properties));
    // The levels are copied out of the frame for each row, so reducing them in place leaves the
    // page as it was.
    const auto write = [&](ByteSpan row) {
        LoadPlane(row.data(), Plane::Alpha, info.format, alphas.Span());
        ReduceAlphas(alphas.Span(), image);
        PackSamples(alphas.Span(), image.bitDepth, encoder.Samples().data());
        return encoder.FilterAndWriteRow();
    };
    for (uint32_t y = 0; y < image.height; ++y)
    {
        RETURN_IF_FAILED(VisitRow(info, y, LockFlags::Read, write));
        progress.Report();
    }
    return encoder.Finish();
}

ResultCode WritePlanes(CStream& stream, const JngHeader& header, PageInfo& info, const RowSource& rows,
                       ProgressRecord& record)
{
    // Two passes over the rows when there is alpha, one otherwise.
    RowProgress progress(record, info, 1 + HasAlpha(info.format));
    const auto writeJpeg = [&](Plane plane, uint32_t precision, PropKey qualityKey) {
        const uint8_t quality = PercentParam(info.properties, qualityKey, kDefaultJpegQuality);
        return JngJpegStream(stream, plane, precision).WritePlane(info, rows, quality, progress);
    };
    RETURN_IF_FAILED(writeJpeg(Plane::Colour, header.layout.precision, kPropJpegQuality));
    if (!HasAlpha(info.format))
        return kOk;
    // For JPEG alpha, SetAlphaType has set the depth to the JPEG precision, so it can be passed as
    // such.
    return header.jpegAlpha ? writeJpeg(Plane::Alpha, header.alphaDepth, kPropAlphaJpegQuality)
                            : WriteAlphaPng(stream, header.AlphaImage(), info, progress);
}

} // namespace

ResultCode Jng_PrepareWrite(PageInfo& info, PageOpList&, ResultCode& result)
{
    const std::optional<JpegLayout> layout = JpegLayoutOf(PropList_GetImageType(info.properties));
    if (!layout)
        return kFormatInternalError;
    TargetFormat(info, layout->format);
    // The alpha is written after all of the colour, so the rows are needed twice and must stay in
    // the frame.
    if (HasAlpha(layout->format))
        result = kWriterReadsFrame;
    return kOk;
}

ResultCode Jng_WritePage(CStream& stream, PageInfo& info, const RowSource& rows, ProgressRecord& record)
{
    // HeaderFor would quietly fall back to 24-bit colour, so a page without an image type is
    // refused first.
    if (!PropList_Find(info.properties, kPropImageType))
        return kFormatInternalError;
    const JngHeader header = HeaderFor(info);
    const PixelFormat format = header.layout.format;
    // With alpha the pixels must be in the frame; without it, rows that can be fetched in this
    // format are enough.
    if (HasAlpha(format) ? !HoldsPixels(info, format) : !CanFetchRows(rows, info, format))
        return kFormatInvalidArgument;

    RETURN_IF_FAILED(WriteHeaderChunks(stream, header, info.properties));
    const ResultCode planes = WritePlanes(stream, header, info, rows, record);
    // The end chunk is written even when a plane failed, so that the chunks already stored are
    // closed off. The plane's failure is still the one answered.
    const ResultCode end = WriteChunk(stream, ChunkType::Iend);
    return Failed(planes) ? planes : end;
}
