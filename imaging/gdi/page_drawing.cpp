// Drawing a page into a device context.
#include "imaging/gdi/page_drawing.h"

#include "imaging/gdi/dib_surface.h"
#include "imaging/pixels/alpha.h"
#include "imaging/pixels/fill.h"
#include "imaging/pixels/rows.h"
#include "imaging/resample/resize.h"

#include <cmath>

namespace
{

constexpr uint32_t kPixelBytes = BytesPerPixel(PixelFormat::Bgra32);
constexpr DrawFlags kChannelFlags = DrawFlags::NoBlue | DrawFlags::NoGreen | DrawFlags::NoRed;

RECT ToDeviceUnits(HDC dc, const RECT& rect)
{
    // Only two corners are converted. If the mapping mirrors an axis, the end comes before the
    // start, and ClipAxis then reports that nothing is left.
    POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    LPtoDP(dc, corners, std::size(corners));
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Cuts one axis to the whole device pixels that show the page. False when none is left.
bool ClipAxis(LONG& first, LONG& end, double& sourceFirst, double& sourceEnd, uint32_t pageSize)
{
    // This also keeps the scale above zero, which the divisions below rely on. The source has a
    // positive extent because Page_Draw has checked it.
    if (first >= end)
        return false;
    // Device pixels per page pixel. Take device pixels 100 to 300 showing -10 to 90 of a page 80
    // wide: the scale is 2, the device range shrinks to 120 through 280, and the source becomes 0
    // to 80.
    const double scale = Distance(first, end) / (sourceEnd - sourceFirst);
    // Rounding goes inward at both ends, so a device pixel that the page covers only in part is
    // left out.
    const double clippedFirst = sourceFirst < 0 ? std::ceil(first - sourceFirst * scale) : first;
    const double clippedEnd = sourceEnd > pageSize ? std::floor(end - scale * (sourceEnd - pageSize)) : end;
    // The source follows the rounded device edge, which preserves the scale. With a scale of 3, a
    // start at device pixel 0 and a source start of -0.5, the edge moves from 1.5 up to 2 and the
    // source starts at -0.5 + 2/3, about 0.17. The limits at 0 and the page size catch rounding
    // errors.
    sourceFirst = std::max(sourceFirst + (clippedFirst - first) / scale, 0.0);
    sourceEnd = std::min<double>(sourceEnd - (end - clippedEnd) / scale, pageSize);
    first = TruncateToPixel(clippedFirst);
    end = TruncateToPixel(clippedEnd);
    // A source that lies wholly beside the page ends here, because its clipped start is not before
    // its clipped end.
    return first < end && sourceFirst < sourceEnd;
}

ResultCode Resample(const PageInfo& page, const SubPixelRect& source, ResizeFilter filter, CFrameBuffer& target)
{
    PixelFormat needed;
    const ResizeRoutine resize = SelectResizeRoutine(page.format, needed, PixelFormat::Bgra32, needed, filter);
    ProgressRecord silent;
    return resize ? resize({*page.frame, source, PaletteIfIndexed(page), target, BoundsOf(target), silent}) : kOk;
}

// Alpha stays, since blending needs it.
void LeaveOutChannels(uint8_t* pixels, uint32_t count, DrawFlags flags)
{
    const auto kept = [flags](DrawFlags flag) -> uint8_t { return HasFlag(flags, flag) ? 0 : UINT8_MAX; };
    // The mask has the byte order of a pixel in memory. NoRed alone gives 0xFF00FFFF as a
    // little-endian number, so 0x80402010 becomes 0x80002010 and the alpha of 0x80 survives.
    const auto mask = std::bit_cast<uint32_t>(
        RgbQuad{kept(DrawFlags::NoBlue), kept(DrawFlags::NoGreen), kept(DrawFlags::NoRed), kOpaque});
    for (; count != 0; --count, pixels += kPixelBytes)
        StoreLe<uint32_t>(pixels, LoadLe<uint32_t>(pixels) & mask);
}

void FillPixels32(CDibSurface& surface, Colour colour)
{
    const CFrameBuffer& frame = surface.Frame();
    const auto pixel = PixelBytesOf(PixelFormat::Bgra32, colour & ~kNoColour);
    // The last row has the lowest address in a bottom-up bitmap. Rows of 32-bit pixels need no
    // padding, so one run from there fills the whole surface. The height must not be zero.
    RepeatPixel(surface.Row(frame.Height() - 1), size_t{frame.Width()} * frame.Height(), pixel);
}

// Resamples straight into the surface, whose earlier content is lost. Whatever lands in the alpha
// bytes does not matter, since CopyToDevice hands the pixels over as BI_RGB, which ignores them.
ResultCode ComposeOpaque(const PageInfo& page, const SubPixelRect& source, DrawFlags flags, ResizeFilter filter,
                         CDibSurface& surface)
{
    CFrameBuffer& frame = surface.Frame();
    RETURN_IF_FAILED(Resample(page, source, filter, frame));
    for (uint32_t y = 0; HasFlag(flags, kChannelFlags) && y < frame.Height(); ++y)
        LeaveOutChannels(surface.Row(y), frame.Width(), flags);
    return kOk;
}

// The surface holds the background.
ResultCode ComposeBlended(const PageInfo& page, const SubPixelRect& source, DrawFlags flags, ResizeFilter filter,
                          CDibSurface& surface)
{
    const CFrameBuffer& frame = surface.Frame();
    // The page is resampled into memory of its own because the surface already holds the
    // background it will be blended with. The size is computed in 64 bits so that the product
    // cannot wrap.
    const CMemBlock pixels(uint64_t{frame.RowBytes()} * frame.Height());
    if (!pixels)
        return kImgOutOfMemory;
    // This frame only looks into the block above, so the block must outlive it. Its rows run from
    // the top down, unlike those of the surface.
    CExtFrameBuffer resampled;
    RETURN_IF_FAILED(
        resampled.Attach(frame.Width(), frame.Height(), frame.BitsPerPixel(), frame.RowBytes(), pixels.Data()));
    RETURN_IF_FAILED(Resample(page, source, filter, resampled));

    for (uint32_t y = 0; y < frame.Height(); ++y)
    {
        uint8_t* row = pixels.Data() + size_t{y} * frame.RowBytes();
        // The channels are cleared before blending. Doing it afterwards would also wipe them from
        // the background that shows through.
        if (HasFlag(flags, kChannelFlags))
            LeaveOutChannels(row, frame.Width(), flags);
        BlendRow32Over32(surface.Row(y), row, frame.Width());
    }
    return kOk;
}

// Copies device pixel for device pixel, whatever the mapping mode.
void CopyFromDevice(CDibSurface& surface, HDC dc, const RECT& area)
{
    const ScopedDcState state(dc);
    // The area is in device units, so logical and device coordinates are made equal before the
    // copy. The scope above confines this to the function, as CopyToDevice later converts with the
    // caller's own mapping.
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    // A world transform exists only in the advanced graphics mode, and GDI refuses the call in the
    // other one.
    if (GetGraphicsMode(dc) == GM_ADVANCED)
        ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    BitBlt(surface.Dc(), 0, 0, RectWidth(area), RectHeight(area), dc, area.left, area.top, SRCCOPY);
    // GDI may still hold the copy in its batch, and the blending reads the pixels directly.
    GdiFlush();
}

void CopyToDevice(CDibSurface& surface, HDC dc, const RECT& area)
{
    // SetDIBitsToDevice expects a logical origin but does not stretch, so only the origin is
    // converted back and the size stays in device pixels.
    POINT origin{area.left, area.top};
    DPtoLP(dc, &origin, 1);
    const uint32_t width = RectWidth(area);
    const uint32_t height = RectHeight(area);
    // A positive height declares the rows bottom-up, which matches passing the last row as the
    // start of the pixels.
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), static_cast<LONG>(width), static_cast<LONG>(height), 1,
                           BitsPerPixel(PixelFormat::Bgra32), BI_RGB}};
    SetDIBitsToDevice(dc, origin.x, origin.y, width, height, 0, 0, 0, height, surface.Row(height - 1), &info,
                      DIB_RGB_COLORS);
}

ResultCode DrawRaster(const PageInfo& page, HDC dc, const RECT& destination, SubPixelRect source, DrawFlags flags,
                      ResizeFilter filter)
{
    RECT area = ToDeviceUnits(dc, destination);
    // Nothing visible counts as success. Clipping changes the source, which is why it is passed by
    // value.
    if (!ClipAxis(area.left, area.right, source.left, source.right, page.Width()) ||
        !ClipAxis(area.top, area.bottom, source.top, source.bottom, page.Height()))
        return kOk;

    CDibSurface surface;
    // The surface is as large as the clipped area, not the destination, so parts beside the page
    // cost no memory.
    if (!surface.Create(nullptr, RectWidth(area), RectHeight(area), PixelFormat::Bgra32))
        return kImgGdiError;
    if (HasFlag(flags, DrawFlags::Opaque) || !HasAlpha(page.format))
        RETURN_IF_FAILED(ComposeOpaque(page, source, flags, filter, surface));
    else
    {
        // With a fill the page's own background colour replaces what is on the device, so the
        // device is not read at all.
        if (HasFlag(flags, DrawFlags::FillBackground))
            FillPixels32(surface, page.background);
        else
            CopyFromDevice(surface, dc, area);
        RETURN_IF_FAILED(ComposeBlended(page, source, flags, filter, surface));
    }
    CopyToDevice(surface, dc, area);
    return kOk;
}

} // namespace

ResultCode Page_Draw(const CImagePage* page, HDC dc, const RECT& destination, const SubPixelRect& source,
                     DrawFlags flags, ResizeFilter filter)
{
    RETURN_IF_FAILED(Page_CheckReady(page));
    // An empty source is refused before anything divides by its size. This is also where a null
    // source from the functions below ends up.
    if (!source.HasArea())
        return kImgInvalidArgument;
    if (page->info.format != PixelFormat::Vector)
        return DrawRaster(page->info, dc, destination, source, flags, filter);
    // Vector pages are drawn by their handler, which gets the destination in logical units. The
    // resize filter has no part in it.
    if (!page->handler || !page->handler->draw)
        return kImgInternalError;
    return page->handler->draw(page->info, dc, ToPixelRect(destination), source, flags);
}

ResultCode Page_DrawRectToDC(const CImagePage* page, HDC dc, int x, int y, int width, int height, int sourceX,
                             int sourceY, DrawFlags flags)
{
    const RECT destination{x, y, x + width, y + height};
    // The source size comes from the device size. If the mapping doubles lengths, a width of 100
    // logical units covers 200 device pixels, and 200 page pixels are taken.
    const RECT device = ToDeviceUnits(dc, destination);
    const double left = sourceX;
    const double top = sourceY;
    return Page_Draw(page, dc, destination, {left, top, left + RectWidth(device), top + RectHeight(device)}, flags,
                     ResizeFilter::Nearest);
}

ResultCode Page_DrawScaled(const CImagePage* page, HDC dc, const RECT* destination, const SubPixelRect& source,
                           DrawFlags flags, ResizeFilter filter)
{
    return Page_Draw(page, dc, destination ? *destination : RECT{}, source, flags, filter);
}

ResultCode Page_DrawStretched(const CImagePage* page, HDC dc, const RECT* destination, const RECT* source,
                              DrawFlags flags, ResizeFilter filter)
{
    // The handle is checked before it is dereferenced, since the inner function takes a reference.
    return IsPage(page) ? Page_DrawToDCInner(*page, dc, destination, source, flags, filter) : kImgInvalidArgument;
}

ResultCode Page_DrawToDCInner(const CImagePage& page, HDC dc, const RECT* destination, const RECT* source,
                              DrawFlags flags, ResizeFilter filter)
{
    return Page_DrawScaled(&page, dc, destination, source ? ToSubPixelRect(*source) : SubPixelRect{}, flags, filter);
}
