/*
 * Decides which routine can resample a pair of formats, and gives the routines their working
 * formats and their access to source rows. SelectResizeRoutine either returns a routine or names
 * the formats to convert to first. The routines then derive the formats again from the bit depths
 * and the palette, because a job carries frame buffers and no formats.
 */
#include "imaging/resample/resize.h"

#include "imaging/resample/routines.h"

#include <cmath>

namespace
{

// The pair of formats, source first, that comes nearest to the given one and can be resampled.
std::pair<PixelFormat, PixelFormat> NeededFormats(PixelFormat source, PixelFormat destination, ResizeFilter filter)
{
    if (filter > ResizeFilter::Cubic || !IsRaster(source) || !IsRaster(destination))
        return {PixelFormat::Bgra32, PixelFormat::Bgra32};
    // Any raster source can be converted on the way into grey or true colour.
    if (!IsIndexed(destination))
        return {source, destination};

    // Indices can be picked, but neither averaged nor made from colours.
    if (filter == ResizeFilter::Nearest && destination == PixelFormat::Mono)
        return {source, source};
    if (filter == ResizeFilter::Nearest && IsIndexed(source))
        return {PixelFormat::Indexed, PixelFormat::Indexed};
    return {source, TrueColourFor(source)};
}

PixelFormat FormatOfDepth(uint32_t bitsPerPixel, bool hasPalette)
{
    // This comes before the loop, which does not know Indexed and would answer with another
    // format.
    if (hasPalette && bitsPerPixel == BitsPerPixel(PixelFormat::Indexed))
        return PixelFormat::Indexed;
    for (const PixelFormat format : {PixelFormat::Mono, PixelFormat::Gray, PixelFormat::GrayAlpha, PixelFormat::Bgr24})
    {
        if (BitsPerPixel(format) == bitsPerPixel)
            return format;
    }
    return PixelFormat::Bgra32;
}

} // namespace

ResizeRoutine SelectResizeRoutine(PixelFormat source, PixelFormat& neededSource, PixelFormat destination,
                                  PixelFormat& neededDestination, ResizeFilter filter)
{
    const auto needed = NeededFormats(source, destination, filter);
    neededSource = needed.first;
    neededDestination = needed.second;
    // The outputs are set even when a routine is returned. The filter is tested again because an
    // unknown one with two Bgra32 formats would otherwise pass as a match.
    if (needed != std::pair(source, destination) || filter > ResizeFilter::Cubic)
        return nullptr;

    switch (filter)
    {
    case ResizeFilter::Box:
        return ResizeBox;
    case ResizeFilter::Cubic:
        return ResizeCubic;
    default:
        // The source is Mono here too, since NeededFormats pairs a Mono destination with the
        // source's own format.
        if (destination == PixelFormat::Mono)
            return ResizeNearestMono;
        return source == destination ? ResizeNearest : ResizeNearestConvert;
    }
}

ResizePixelKinds::ResizePixelKinds(const ResizeJob& job)
    : source(FormatOfDepth(job.source.BitsPerPixel(), job.sourcePalette != nullptr)),
      destination(FormatOfDepth(job.destination.BitsPerPixel(), false))
{
    // Alpha is filtered only if both sides have it, and colour only if neither side is grey: from
    // Bgra32 to Gray, one channel is filtered instead of four.
    const bool alpha = HasAlpha(source) && HasAlpha(destination);
    if (IsGray(source) || IsGray(destination))
        working = alpha ? PixelFormat::GrayAlpha : PixelFormat::Gray;
    else
        working = alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24;
}

Rect PixelsTouched(const SubPixelRect& rect)
{
    // Edges of 10.5 and 14.5 become 10 and 15, which makes five columns.
    return {TruncateToPixel(std::floor(rect.left)), TruncateToPixel(std::floor(rect.top)),
            TruncateToPixel(std::ceil(rect.right)), TruncateToPixel(std::ceil(rect.bottom))};
}

CSourceRows::CSourceRows(const ResizeJob& job)
    : m_touched(PixelsTouched(job.sourceRect)), m_locked(StartOnByte(job.source, m_touched)),
      m_lock(job.source, LockFlags::Read, RectWidth(m_locked))
{
}

ResultCode CSourceRows::MoveTo(uint32_t row)
{
    if (m_row == row)
        return kOk;
    // Forgotten before the move, so that after a failure the same row is not taken for locked.
    m_row.reset();
    RETURN_IF_FAILED(m_lock.MoveTo(RowOf(m_locked, m_locked.top + static_cast<int32_t>(row))));
    m_row = row;
    return kOk;
}
