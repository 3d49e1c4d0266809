// Where a watermark lies on the preview's page. Angles count counter-clockwise, and y grows downward.
#pragma once

#include "driver/settings/watermark_record.h"
#include "settings_ui/page/numeric_fields.h"

#include <array>

// A4, in tenths of a millimetre.
inline constexpr SIZE kWatermarkPaper = {2100, 2970};

inline constexpr NumberRange kWatermarkRotation = {-90, 90, 0};
inline constexpr NumberRange kWatermarkOpacity = {0, 100, 100};
inline constexpr NumberRange kWatermarkFontSize = {1, 512, 12};
inline constexpr NumberRange kWatermarkOffset = {-25400, 25400};
inline constexpr NumberRange kWatermarkSide = {0, 50800};

// A stored record may hold any number.
WatermarkRecord WithinLimits(WatermarkRecord record);

// WatermarkRecord::align, taken apart. Each is 0 for the left or top, 1 for the centre, 2 for the right or bottom.
struct WatermarkAlignment
{
    static constexpr uint32_t kAxisMask = 0x3;
    static constexpr uint32_t kVerticalShift = 4;

    uint32_t horizontal = 0;
    uint32_t vertical = 0;

    static WatermarkAlignment Of(uint32_t align) { return {align & kAxisMask, align >> kVerticalShift & kAxisMask}; }
    uint32_t Packed() const { return vertical << kVerticalShift | horizontal; }
};

// A text of automatic size and a fitted picture are centred, whatever their alignment and offsets.
bool FillsPage(const WatermarkRecord& record);

// The page, centred in the area at a scale at which it would fit in either orientation.
RECT PlaceWatermarkPaper(const RECT& area);

// Half the size of the upright rectangle around a turned box.
SIZE RotatedHalfExtents(SIZE box, int degrees);

struct WatermarkCorners
{
    POINT topLeft;
    POINT topRight;
    POINT bottomRight;
    POINT bottomLeft;

    RECT Bounds() const;
};

// The watermark's box, turned, aligned and moved. The paper gives the unit of the box and of the result.
WatermarkCorners PlaceWatermarkBox(const WatermarkRecord& record, SIZE box, SIZE paper);

// The box of a picture of so many pixels, in tenths of a millimetre.
SIZE WatermarkPictureBox(const WatermarkRecord& record, SIZE picture);
