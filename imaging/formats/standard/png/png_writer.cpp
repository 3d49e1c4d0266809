/*
 * Writes a page as a PNG in two steps that derive the same WritePlan from the page's properties.
 * Png_PrepareWrite sets the pixel format and the operations that the rows must go through, and
 * Png_WritePage checks that the rows arrive in that format and writes the chunks. PixelWriter
 * takes each row through extraction or fetching, then packing, then the encoder's filter and
 * compression. The properties that the plan depends on must not change between the two steps.
 */
#include "imaging/formats/standard/png/png_writer.h"

#include "foundation/byte_writer.h"
#include "imaging/formats/standard/page_rows.h"
#include "imaging/formats/standard/png/row_encoder.h"
#include "imaging/formats/standard/png/samples.h"
#include "imaging/formats/standard/write_params.h"

namespace
{

// One row of the table that maps the requested image type to what is stored and to the page format
// the rows must arrive in.
struct WrittenType
{
    ImageType type;
    PngColourType colourType;
    uint8_t bitDepth;
    PixelFormat source;
    PixelFormat graySource; // when the parameters ask for grey
};

using enum PixelFormat;

// Where a true colour type has a grey source, the file keeps its colour type and PackRow repeats
// the grey sample. Rgb8 thus takes one byte a pixel and stores three.
constexpr WrittenType kWrittenTypes[] = {
    {ImageType::BlackWhite, PngColourType::Indexed, 1, Mono, Mono},
    {ImageType::Indexed1, PngColourType::Indexed, 1, Mono, Mono},
    {ImageType::Indexed2, PngColourType::Indexed, 2, Indexed, Indexed},
    {ImageType::Indexed4, PngColourType::Indexed, 4, Indexed, Indexed},
    {ImageType::Indexed8, PngColourType::Indexed, 8, Indexed, Gray},
    {ImageType::Gray8, PngColourType::Gray, 8, Gray, Gray},
    {ImageType::Gray16, PngColourType::Gray, 16, Gray, Gray},
    {ImageType::GrayAlpha8, PngColourType::GrayAlpha, 8, GrayAlpha, GrayAlpha},
    {ImageType::GrayAlpha16, PngColourType::GrayAlpha, 16, GrayAlpha, GrayAlpha},
    {ImageType::Rgb8, PngColourType::Rgb, 8, Bgr24, Gray},
    {ImageType::Rgb16, PngColourType::Rgb, 16, Bgr24, Gray},
    {ImageType::Rgba8, PngColourType::Rgba, 8, Bgra32, GrayAlpha},
    {ImageType::Rgba16, PngColourType::Rgba, 16, Bgra32, GrayAlpha},
};

struct WritePlan
{
    PngHeader header;
    PixelFormat source; // true colour arrives as R, G, B
};

std::optional<WritePlan> PlanFor(const PageInfo& info)
{
    const PropList& params = info.properties;
    const WrittenType* type = std::ranges::find(kWrittenTypes, PropList_GetImageType(params), &WrittenType::type);
    if (type == std::end(kWrittenTypes))
        return std::nullopt;
    return WritePlan{
        {info.Width(), info.Height(), type->bitDepth, type->colourType, PropList_IsSet(params, kPropInterlaced)},
        PropList_IsSet(params, kPropGray) ? type->graySource : type->source};
}

ResultCode SetTarget(const WritePlan& plan, PageInfo& info, PageOpList& options)
{
    if (plan.source == Mono)
        return TargetBlackAndWhite(info, options);
    if (plan.source == Indexed)
    {
        // Two bits give 4 colours and four bits give 16, so that no index exceeds what the depth
        // can hold.
        const uint32_t colours = plan.header.MaxSample() + 1;
        info.SetFormat(Indexed, colours);
        return PropList_IsSet(info.properties, kPropGray) ? TargetGrayLevels(info, colours, options) : kOk;
    }
    TargetFormat(info, plan.source);
    return OutOfMemoryUnless(!IsTrueColour(plan.source) || options.Append({PageOpCode::SwapBlueRed}));
}

PngFilterSet FiltersFor(const PropList& params, const PngHeader& header)
{
    // A filter number above Paeth is ignored and the default for the colour type is used.
    if (const auto filter = PropList_GetInt(params, kPropFilter);
        filter && *filter <= ToUnderlying(PngFilterType::Paeth))
        return PngFilterSetOf(static_cast<PngFilterType>(*filter));
    return header.IsIndexed() ? PngFilterSet::None : PngFilterSet::All;
}

ResultCode WriteIhdr(CStream& stream, const PngHeader& header)
{
    ByteBuffer data;
    ByteWriter out(data, kFormatOutOfMemory);
    out.Be<uint32_t>(header.width);
    out.Be<uint32_t>(header.height);
    out.Byte(header.bitDepth);
    out.Byte(ToUnderlying(header.colourType));
    out.Zeros(2); // the only compression and filter methods
    out.Byte(header.interlaced);
    RETURN_IF_FAILED(out.Status());
    return WriteChunk(stream, ChunkType::Ihdr, data.Span());
}

ResultCode WritePlte(CStream& stream, const PngHeader& header, const PageInfo& info)
{
    // The palette has at least one entry and no more than the depth can index: 300 colours at 4
    // bits are cut to 16.
    const uint32_t count = std::clamp(info.header.biClrUsed, 1u, header.MaxSample() + 1);
    std::array<uint8_t, 3> entries[kPaletteSize];
    for (uint32_t i = 0; i < count; ++i)
        entries[i] = {info.palette[i].red, info.palette[i].green, info.palette[i].blue};
    return WriteChunk(stream, ChunkType::Plte, BytesOf(entries).first(count * sizeof(entries[0])));
}

// Gives each pixel of a grey row three equal samples. From the right, since the row grows in place.
void SpreadGrayToRgb(uint8_t* row, size_t columns, bool alpha)
{
    for (size_t x = columns; x-- != 0;)
    {
        const uint8_t* gray = row + x * (1 + alpha);
        // The pixel is gathered before it is stored, since at x = 0 source and target overlap.
        // With two columns and no alpha, byte 1 goes to bytes 3 to 5 first, and then byte 0 to
        // bytes 0 to 2. Without alpha the fourth value is not copied.
        const uint8_t pixel[] = {gray[0], gray[0], gray[0], gray[alpha]};
        std::copy_n(pixel, 3 + alpha, row + x * (3 + alpha));
    }
}

// Drives the encoder in its required order: Start, then StartPass and the rows of each pass, then
// Finish. It keeps references to the plan's header, the page and the row source, which must
// outlive it.
class PixelWriter
{
public:
    PixelWriter(CStream& stream, const WritePlan& plan, PageInfo& info, const RowSource& rows)
        : m_header(plan.header), m_source(plan.source), m_info(info), m_rows(rows),
          m_encoder(stream, plan.header, FiltersFor(info.properties, plan.header))
    {
    }

    ResultCode Write(ProgressRecord& record)
    {
        RETURN_IF_FAILED(m_encoder.Start(m_info.properties));
        // The size follows the stored channels and not the source's, because a grey row is spread
        // to three or four samples in this buffer.
        RETURN_IF_FAILED(OutOfMemoryUnless(m_pixels.Resize(m_header.width * m_header.Channels())));
        RowProgress progress(record, m_info, static_cast<uint32_t>(m_header.Passes().size()));
        for (const PngPass& pass : m_header.Passes())
        {
            m_encoder.StartPass(pass.Columns(m_header.width));
            for (uint32_t y = 0; y < m_header.height; ++y)
            {
                // Rows outside the pass still count as progress, so each pass reports the full
                // height. A pass without columns writes nothing.
                if (pass.Covers(y, m_header.width))
                    RETURN_IF_FAILED(WriteRow(pass, y));
                progress.Report();
            }
        }
        return m_encoder.Finish();
    }

private:
    ResultCode WriteRow(const PngPass& pass, uint32_t y)
    {
        const auto extract = [&](ByteSpan row) {
            ExtractPassPixels(row.data(), pass, BitsPerPixel(m_source), m_header.width, m_pixels.Data());
            return kOk;
        };
        // An interlaced image needs the same page rows at different times, so it reads the frame.
        // A plain one asks the source for the next row, once for each row from the top down.
        RETURN_IF_FAILED(m_header.interlaced ? VisitRow(m_info, y, LockFlags::Read, extract) : m_rows(m_pixels.Data()));
        PackRow(pass.Columns(m_header.width));
        return m_encoder.FilterAndWriteRow();
    }

    void PackRow(uint32_t columns)
    {
        const MutableByteSpan stored = m_encoder.Samples();
        if (m_header.IsRgb() && IsGray(m_source))
            SpreadGrayToRgb(m_pixels.Data(), columns, m_header.HasAlpha());
        // Black and white rows are already packed, eight pixels to a byte, and are copied. The
        // other sources hold a byte a sample and are packed to the stored depth.
        if (m_source == Mono)
            std::copy_n(m_pixels.Data(), stored.size(), stored.data());
        else
            PackSamples(m_pixels.Span().first(columns * m_header.Channels()), m_header.bitDepth, stored.data());
    }

    const PngHeader& m_header;
    PixelFormat m_source;
    PageInfo& m_info;
    const RowSource& m_rows;
    PngRowEncoder m_encoder;
    ByteBuffer m_pixels; // with room for a byte a sample
};

} // namespace

ResultCode Png_PrepareWrite(PageInfo& info, PageOpList& options, ResultCode& result)
{
    const std::optional<WritePlan> plan = PlanFor(info);
    if (!plan)
        return kFormatInternalError;
    // The caller learns through `result`, apart from the returned code, that an interlaced image
    // will be read from the frame.
    result = plan->header.interlaced ? kWriterReadsFrame : kOk;
    RETURN_IF_FAILED(SetTarget(*plan, info, options));
    return AppendDitherOption(info, options);
}

ResultCode Png_WritePage(CStream& stream, PageInfo& info, const RowSource& rows, ProgressRecord& progress)
{
    const std::optional<WritePlan> plan = PlanFor(info);
    // An image type that is set but not in the table is told apart from one that was never set.
    if (!plan)
        return PropList_Find(info.properties, kPropImageType) ? kFormatInternalError : kFormatInvalidIdentifier;
    // The frame is checked for an interlaced image and the row source for a plain one, matching
    // where WriteRow takes its pixels.
    if (plan->header.interlaced ? !HoldsPixels(info, plan->source) : !CanFetchRows(rows, info, plan->source))
        return kFormatInvalidArgument;

    RETURN_IF_FAILED(stream.WriteBytes(kPngSignature));
    RETURN_IF_FAILED(WriteIhdr(stream, plan->header));
    RETURN_IF_FAILED(WriteTexts(stream, info.properties));
    // The standard wants the palette and the resolution before the image data, so both are written
    // ahead of the pixels.
    if (plan->header.IsIndexed())
        RETURN_IF_FAILED(WritePlte(stream, plan->header, info));
    RETURN_IF_FAILED(WritePhys(stream, info.properties));
    RETURN_IF_FAILED(PixelWriter(stream, *plan, info, rows).Write(progress));
    return WriteChunk(stream, ChunkType::Iend);
}
