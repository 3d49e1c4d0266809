// Resizing and rotating pages. A new frame buffer replaces the old one only when it is complete.
#include "imaging/page/image_page.h"
#include "imaging/pixels/fill.h"
#include "imaging/resample/resize.h"
#include "imaging/rotate/free_rotation.h"
#include "imaging/rotate/right_angle.h"

#include <cmath>

namespace
{

constexpr double kFullTurn = 360;
constexpr double kQuarterTurn = 90;

// Of a picture's size: how far rounding may have put a computed edge outside it.
constexpr double kEdgeTolerance = 1e-15;

ResultCode ResizePicture(CImagePage& page, uint32_t width, uint32_t height, ResizeFilter filter)
{
    if (!page.handler)
        return kImgInternalError;
    return page.handler->resize ? page.handler->resize(page.info, width, height, filter) : kImgNotSupported;
}

ResizeRoutine ResizeRoutineFor(const PageInfo& source, const PageInfo& destination, ResizeFilter filter)
{
    PixelFormat needed;
    return SelectResizeRoutine(source.format, needed, destination.format, needed, filter);
}

void ForgiveRounding(double& start, double& end, uint32_t sourceSize, uint32_t destinationSize)
{
    const double tolerance = (static_cast<double>(sourceSize) + destinationSize) * kEdgeTolerance;
    if (start < 0)
        start += tolerance;
    if (end > sourceSize)
        end -= tolerance;
}

ResultCode RotateByAnyAngle(CImagePage& page, double degrees, Colour background, bool smooth, PixelOpFlags flags)
{
    PageInfo& info = page.info;
    PixelFormat needed;
    const FreeRotateRoutine rotate = SelectFreeRotateRoutine(info.format, needed, smooth);
    if (!rotate)
        return kImgInvalidPageFormat;

    const uint32_t coloursBefore = info.header.biClrUsed;
    RETURN_IF_FAILED(Page_ResolveColour(info, background, flags));
    Owned<CFrameBuffer> rotated;
    const ResultCode result = rotate(info, page.storage, degrees, background, flags, smooth, page.progress, rotated);
    if (Failed(result))
        info.header.biClrUsed = coloursBefore;
    else
        Page_AdoptStorage(page, std::move(rotated));
    return result;
}

} // namespace

ResultCode Page_ResizeInner(CImagePage& page, uint32_t width, uint32_t height, ResizeFilter filter)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    PageInfo& info = page.info;
    if (filter > ResizeFilter::Cubic || HasNoPixels(RectOfSize(width, height)))
        return kImgInvalidArgument;
    if (width == info.Width() && height == info.Height())
        return kOk;
    if (info.format == PixelFormat::Vector)
        return ResizePicture(page, width, height, filter);

    const ResizeRoutine resize = ResizeRoutineFor(info, info, filter);
    if (!resize)
        return kImgInvalidPageFormat;
    Owned<CFrameBuffer> resized;
    RETURN_IF_FAILED(Page_CreateStorage(page, width, height, info.header.biBitCount, resized));
    RETURN_IF_FAILED(resize({*info.frame, ToSubPixelRect(info.Bounds()), PaletteIfIndexed(info), *resized,
                             RectOfSize(width, height), page.progress}));
    Page_AdoptStorage(page, std::move(resized));
    return kOk;
}

ResultCode Page_ResizeIntoInner(CImagePage& destination, const CImagePage& source, const Rect* sourceRect,
                                const Rect* destinationRect, ResizeFilter filter)
{
    return Page_ResizeRect(destination, source, ToSubPixelRect(sourceRect ? *sourceRect : source.info.Bounds()),
                           destinationRect, filter);
}

ResultCode Page_ResizeRect(CImagePage& destination, const CImagePage& source, SubPixelRect sourceRect,
                           const Rect* destinationRect, ResizeFilter filter)
{
    RETURN_IF_FAILED(Page_CheckReady(&destination));
    RETURN_IF_FAILED(Page_CheckReady(&source));
    const PageInfo& from = source.info;
    const PageInfo& to = destination.info;
    ForgiveRounding(sourceRect.left, sourceRect.right, from.Width(), to.Width());
    ForgiveRounding(sourceRect.top, sourceRect.bottom, from.Height(), to.Height());

    const Rect touched = PixelsTouched(sourceRect);
    const Rect area = destinationRect ? *destinationRect : to.Bounds();
    if (filter > ResizeFilter::Cubic || !sourceRect.HasArea() || HasNoPixels(area) ||
        (&source == &destination && !HasNoPixels(CommonPart(touched, area))) || !LiesInside(touched, from.Bounds()) ||
        !LiesInside(area, to.Bounds()))
        return kImgInvalidArgument;

    const ResizeRoutine resize = ResizeRoutineFor(from, to, filter);
    if (!resize)
        return kImgInvalidPageFormat;
    return resize({*from.frame, sourceRect, PaletteIfIndexed(from), *to.frame, area, destination.progress});
}

ResultCode Page_RotateInner(CImagePage& page, double degrees, Colour background, bool smooth, PixelOpFlags flags)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    if (!std::isfinite(degrees))
        return kImgInvalidArgument;
    degrees = std::fmod(degrees, kFullTurn);
    if (std::fmod(degrees, kQuarterTurn) != 0)
        return RotateByAnyAngle(page, degrees, background, smooth, flags);

    const auto quarters = static_cast<uint32_t>(std::fmod(degrees + kFullTurn, kFullTurn) / kQuarterTurn);
    return quarters == 0 ? kOk : Page_RotateRight(page, RightAngle{quarters - 1}, page.progress);
}

ResultCode Page_RotateRight(CImagePage& page, RightAngle angle, ProgressRecord& progress)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    PageInfo& info = page.info;
    PixelFormat needed;
    const RotateRoutine rotate = SelectRotateRoutine(info.format, needed, angle);
    if (!rotate)
        return kImgInvalidPageFormat;

    if (angle == RightAngle::By180)
    {
        page.changes |= PageChanges::Pixels;
        return rotate(*info.frame, *info.frame, progress);
    }
    Owned<CFrameBuffer> rotated;
    RETURN_IF_FAILED(Page_CreateStorage(page, info.Height(), info.Width(), info.header.biBitCount, rotated));
    RETURN_IF_FAILED(rotate(*info.frame, *rotated, progress));
    Page_AdoptStorage(page, std::move(rotated));
    return kOk;
}
