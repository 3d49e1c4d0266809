/*
 * Computes where a watermark's box lies on the paper, from the record's alignment, offsets and
 * rotation. TurnedBox is the base: it gives the four corners of a box turned about its centre, and
 * from their bounds come the extents that alignment and fitting need. PlaceWatermarkBox works in
 * whatever unit the paper is given in, whereas WatermarkPictureBox works in the unit of
 * kWatermarkPaper.
 */
#include "settings_ui/previews/watermark_layout.h"

#include <cmath>
#include <numbers>

namespace
{

using std::numbers::pi;

constexpr double kHalfTurnDegrees = 180;

// A box as the circle through its corners sees it.
struct TurnedBox
{
    TurnedBox(SIZE box, int degrees)
        : radius(std::hypot(box.cx, box.cy) / 2), diagonal(std::atan2(box.cy, box.cx)),
          turn(degrees * pi / kHalfTurnDegrees)
    {
    }

    // The sine is subtracted because angles count counter-clockwise while y grows downward. The
    // casts cut toward zero, before the centre is added, so opposite corners round alike.
    POINT CornerAt(double angle, POINT centre = {}) const
    {
        return {centre.x + static_cast<LONG>(std::cos(angle + turn) * radius),
                centre.y - static_cast<LONG>(std::sin(angle + turn) * radius)};
    }

    WatermarkCorners Around(POINT centre) const
    {
        return {CornerAt(pi - diagonal, centre), CornerAt(diagonal, centre), CornerAt(-diagonal, centre),
                CornerAt(pi + diagonal, centre)};
    }

    double radius;
    double diagonal;
    double turn;
};

// On a paper 2100 wide, a half extent of 300 puts the centre at 300, 1050 or 1800. The value 3,
// which the two-bit mask lets through, counts as the near edge.
LONG AlignedCentre(uint32_t alignment, LONG paper, LONG halfExtent)
{
    constexpr uint32_t kCentre = 1;
    constexpr uint32_t kFarEdge = 2;
    if (alignment == kCentre)
        return paper / 2;
    return alignment == kFarEdge ? paper - halfExtent : halfExtent;
}

SIZE Scaled(SIZE size, double scale)
{
    return {std::lround(size.cx * scale), std::lround(size.cy * scale)};
}

double ScaleToFit(SIZE size, SIZE box)
{
    return std::min(static_cast<double>(box.cx) / size.cx, static_cast<double>(box.cy) / size.cy);
}

} // namespace

WatermarkRecord WithinLimits(WatermarkRecord record)
{
    record.rotate = kWatermarkRotation.Clamp(record.rotate);
    record.opacity = kWatermarkOpacity.Clamp(record.opacity);
    record.fontSize = kWatermarkFontSize.Clamp(record.fontSize);
    record.offsetX = kWatermarkOffset.Clamp(record.offsetX);
    record.offsetY = kWatermarkOffset.Clamp(record.offsetY);
    record.width = kWatermarkSide.Clamp(record.width);
    record.height = kWatermarkSide.Clamp(record.height);
    return record;
}

bool FillsPage(const WatermarkRecord& record)
{
    return record.type == WatermarkType::Text ? record.autoFontSize : record.fit;
}

// Fits a square of the long side, so turning the page would not change the scale. An area of 210 x
// 297 gives a page of 148 x 210.
RECT PlaceWatermarkPaper(const RECT& area)
{
    const LONG longSide = std::max(kWatermarkPaper.cx, kWatermarkPaper.cy);
    const double scale = ScaleToFit({longSide, longSide}, {WidthOf(area), HeightOf(area)});
    return CentredIn(area, Scaled(kWatermarkPaper, scale));
}

SIZE RotatedHalfExtents(SIZE box, int degrees)
{
    // The box is centred on the origin, so the right and bottom bounds are themselves the half
    // extents.
    const RECT bounds = TurnedBox(box, degrees).Around({}).Bounds();
    return {bounds.right, bounds.bottom};
}

RECT WatermarkCorners::Bounds() const
{
    const auto [left, right] = std::minmax({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x});
    const auto [top, bottom] = std::minmax({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y});
    return {left, top, right, bottom};
}

WatermarkCorners PlaceWatermarkBox(const WatermarkRecord& record, SIZE box, SIZE paper)
{
    POINT centre = {paper.cx / 2, paper.cy / 2};
    if (!FillsPage(record))
    {
        const auto alignment = WatermarkAlignment::Of(record.align);
        // Taken from the turned box, so that its outermost corners, and not its unturned sides,
        // meet the paper's edge.
        const SIZE half = RotatedHalfExtents(box, record.rotate);
        centre = {AlignedCentre(alignment.horizontal, paper.cx, half.cx),
                  AlignedCentre(alignment.vertical, paper.cy, half.cy)};
        // Offsets are stored in the unit of kWatermarkPaper and are converted to the caller's: 210
        // on a paper 420 wide moves the box by 42.
        centre.x += MulDiv(record.offsetX, paper.cx, kWatermarkPaper.cx);
        centre.y += MulDiv(record.offsetY, paper.cy, kWatermarkPaper.cy);
    }
    return TurnedBox(box, record.rotate).Around(centre);
}

SIZE WatermarkPictureBox(const WatermarkRecord& record, SIZE picture)
{
    SIZE box = record.fit ? kWatermarkPaper : SIZE{record.width, record.height};
    if (box.cx <= 0 || box.cy <= 0)
        return {};
    if (record.keepAspect)
        box = ScaleSizeToFit(picture, box);
    if (!record.fit)
        return box;
    // The upright rectangle around the turned box has to fit, not the box itself. At 90 degrees a
    // box of 2100 x 2970 needs 2970 x 2100, so it shrinks to about 1485 x 2100. A zero extent is
    // ruled out first because it would be a divisor.
    const SIZE half = RotatedHalfExtents(box, record.rotate);
    if (half.cx == 0 || half.cy == 0)
        return {};
    return Scaled(box, ScaleToFit({2 * half.cx, 2 * half.cy}, kWatermarkPaper));
}
