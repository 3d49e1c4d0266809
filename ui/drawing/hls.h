// Colours by hue, lightness and saturation, for deriving lighter and paler shades of the system's colours.
#pragma once

#include "foundation/windows/win32.h"

#include <cstdint>

struct HlsColor
{
    uint8_t hue = 0; // 255 stands for 360 degrees, which is what pure red has
    uint8_t lightness = 0;
    uint8_t saturation = 0;

    bool operator==(const HlsColor&) const = default;
};

HlsColor RgbToHls(COLORREF colour);
COLORREF HlsToRgb(HlsColor colour);

// Percentages from -100 to 100: positive ones move toward white or full saturation, negative ones toward black or grey.
COLORREF AdjustColorLightness(COLORREF colour, int lightnessPercent, int saturationPercent);
