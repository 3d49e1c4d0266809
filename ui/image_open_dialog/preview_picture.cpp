#include "ui/image_open_dialog/preview_picture.h"

#include "imaging/page/staged_report.h"
#include "imaging/resample/resize.h"
#include "ui/drawing/resource_image.h"
#include "ui/window/geometry.h"

namespace
{

constexpr SIZE kLargestUnscaled = {1600, 1200};
constexpr SIZE kScaledBox = {800, 600};
constexpr int kViewMargin = 1;
constexpr uint32_t kUnitsPerStage = 1000;
constexpr uint32_t kScalingStage = 1;
constexpr ResizeFilter kScalingFilter = ResizeFilter::Box;

bool Fits(SIZE size, SIZE box)
{
    return size.cx <= box.cx && size.cy <= box.cy;
}

int ScaleDown(int value, int numerator, int denominator)
{
    return static_cast<int>(int64_t{value} * numerator / denominator);
}

// However thin the picture, it keeps one pixel.
SIZE ShrinkInto(SIZE size, SIZE box, auto scale)
{
    if (int64_t{size.cy} * box.cx > int64_t{size.cx} * box.cy)
        return {std::max(scale(size.cx, box.cy, size.cy), 1), box.cy};
    return {box.cx, std::max(scale(size.cy, box.cx, size.cx), 1)};
}

// Palette indices cannot be averaged in place, so such a page gives way to a new one.
ResultCode ScalePage(OwnedPage& page, SIZE size, StagedProgress& stages)
{
    if (!StagedProgress_SetStage(stages, kScalingStage))
        return kImgAborted;
    const ProgressRecord progress = {.callback = Progress_Callback, .user = &stages.inner};
    const PixelFormat format = page->info.format;
    PixelFormat neededSource;
    PixelFormat neededDestination;
    if (SelectResizeRoutine(format, neededSource, format, neededDestination, kScalingFilter))
    {
        page->progress = progress;
        return Page_ResizeInner(*page, size.cx, size.cy, kScalingFilter);
    }
    ResultCode created = kOk;
    OwnedPage scaled = Page_New(size.cx, size.cy, neededDestination, 0, &created);
    RETURN_IF_FAILED(created);
    scaled->progress = progress;
    RETURN_IF_FAILED(Page_ResizeIntoInner(*scaled, *page, nullptr, nullptr, kScalingFilter));
    page = std::move(scaled);
    return kOk;
}

} // namespace

SIZE PreviewPageSize(SIZE picture)
{
    return Fits(picture, kLargestUnscaled) ? picture : ShrinkInto(picture, kScaledBox, ScaleDown);
}

RECT PlacePicture(SIZE picture, const RECT& client)
{
    const RECT area = Shrunk(client, kViewMargin);
    if (IsRectEmpty(&area))
        return {};
    const SIZE room = {WidthOf(area), HeightOf(area)};
    return CentredIn(client, Fits(picture, room) ? picture : ShrinkInto(picture, room, MulDiv));
}

ResultCode DecodePreviewPage(CImageFile& reader, OwnedPage& page)
{
    if (reader.pages.IsEmpty())
        return kImgInvalidPageNumber;
    const PageInfo& info = reader.pages[0]->info;
    if (HasNoPixels(info.Bounds()))
        return kImgInvalidPageFormat;
    const bool scaling = info.format != PixelFormat::Vector && !Fits(PictureSize(*reader.pages[0]), kLargestUnscaled);

    StagedReport report(reader.progressCallback, reader.progressUser);
    StagedProgress_Begin(report, scaling ? kScalingStage + 1 : 1, kUnitsPerStage);
    CImagePage* const first = ImgFile_GetPage(reader, 0, &report.inner);
    RETURN_IF_FAILED(reader.lastResult);
    if (!first)
        return kImgInternalError;
    ImgFile_DetachPageInner(reader, *first);
    OwnedPage decoded(first);
    ImgFile_Close(reader);

    if (scaling)
        RETURN_IF_FAILED(ScalePage(decoded, PreviewPageSize(PictureSize(*decoded)), report));
    decoded->progress = {};
    page = std::move(decoded);
    return reader.lastResult;
}
