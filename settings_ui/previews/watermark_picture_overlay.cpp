/*
 * Loads a reduced copy of the watermark picture and composes it onto a page the size of the
 * overlay. The box is laid out in the unit of kWatermarkPaper, its corners are mapped to pixels,
 * and DrawPicture resizes, fades, turns and copies the thumbnail into their bounds. The thumbnail
 * itself is left unchanged, so one load serves many records.
 */
#include "imaging/registry/image_file.h"
#include "settings_ui/previews/picture_file.h"
#include "settings_ui/previews/watermark_overlay.h"
#include "ui/drawing/resource_image.h"

#include <cmath>

namespace
{

constexpr LONG kThumbnailSide = 250;
constexpr ResizeFilter kFilter = ResizeFilter::Box;

// However thin the picture, it keeps one pixel.
SIZE ThumbnailSize(SIZE picture)
{
    // Including kThumbnailSide in the maximum keeps small pictures at their size: 1000 x 500
    // becomes 250 x 125, but 100 x 50 stays. The 64-bit type keeps the product from overflowing.
    const int64_t longSide = std::max({picture.cx, picture.cy, kThumbnailSide});
    const auto shrunk = [=](int64_t side) { return std::max<LONG>(side * kThumbnailSide / longSide, 1); };
    return {shrunk(picture.cx), shrunk(picture.cy)};
}

WatermarkCorners InPixels(const WatermarkCorners& corners, SIZE overlay)
{
    const auto map = [=](POINT point) {
        return POINT{MulDiv(point.x, overlay.cx, kWatermarkPaper.cx), MulDiv(point.y, overlay.cy, kWatermarkPaper.cy)};
    };
    return {map(corners.topLeft), map(corners.topRight), map(corners.bottomRight), map(corners.bottomLeft)};
}

uint32_t SideLength(POINT from, POINT to)
{
    return std::max(static_cast<uint32_t>(std::hypot(to.x - from.x, to.y - from.y)), 1u);
}

ResultCode DrawPicture(CImagePage& overlay, CImagePage& thumbnail, const WatermarkCorners& corners,
                       const WatermarkRecord& record)
{
    const Rect bounds = ToPixelRect(corners.Bounds());
    // Offsets can move the watermark right off the paper. That is a success with an empty overlay,
    // not a failure.
    if (HasNoPixels(CommonPart(bounds, overlay.info.Bounds())))
        return kOk;

    OwnedPage work;
    // The sides are measured between the mapped corners, which gives the size of the picture
    // before it is turned.
    RETURN_IF_FAILED(Page_Create(SideLength(corners.topLeft, corners.topRight),
                                 SideLength(corners.topRight, corners.bottomRight), PixelFormat::Bgra32, 0, work));
    RETURN_IF_FAILED(Page_ResizeInto(work.get(), nullptr, &thumbnail, nullptr, kFilter));
    const auto alpha = static_cast<uint8_t>(record.opacity * kOpaque / kWatermarkOpacity.maximum);
    // Replaces whatever alpha the picture had. It has to come before the turn, or the corners that
    // the turn adds would get the same opacity as the picture.
    RETURN_IF_FAILED(Page_FillChannel(work.get(), nullptr, Channel::Alpha, alpha));
    RETURN_IF_FAILED(Page_Rotate(work.get(), record.rotate, GetSysColor(COLOR_WINDOW), true, PixelOpFlags::Alpha));
    return Page_Blit(&overlay, &bounds, work.get(), 0, 0);
}

} // namespace

WatermarkThumbnail LoadWatermarkThumbnail(const wchar_t* path)
{
    OwnedPage page = LoadFirstPicture(path);
    if (!page)
        return {};
    // Read before the reduction changes it. The layout uses these proportions, which rounding can
    // distort in the thumbnail.
    const SIZE pictureSize = PictureSize(*page);
    if (Failed(ReduceToRaster(*page, ThumbnailSize(pictureSize))))
        return {};
    return {std::move(page), pictureSize};
}

OwnedPage ComposePictureOverlay(const WatermarkRecord& record, const WatermarkThumbnail& thumbnail, SIZE size)
{
    if (!thumbnail.page)
        return nullptr;
    const SIZE box = WatermarkPictureBox(record, thumbnail.pictureSize);
    if (box.cx <= 0 || box.cy <= 0)
        return nullptr;
    const WatermarkCorners corners = InPixels(PlaceWatermarkBox(record, box, kWatermarkPaper), size);
    OwnedPage overlay = Page_New(size.cx, size.cy, PixelFormat::Bgra32, 0);
    if (!overlay || Failed(DrawPicture(*overlay, *thumbnail.page, corners, record)))
        return nullptr;
    return overlay;
}
