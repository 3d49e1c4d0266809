#include "ui/drawing/hls.h"

#include <algorithm>

// The hexcone model of Foley and van Dam.
namespace
{

constexpr int kFull = 255;
constexpr int kPercent = 100;
constexpr double kCircle = 360;
constexpr double kSector = 60;

double HueDegrees(int red, int green, int blue, int largest, double range)
{
    const double fromRed = (largest - red) / range;
    const double fromGreen = (largest - green) / range;
    const double fromBlue = (largest - blue) / range;
    const double sectors = blue == largest    ? 4 + fromGreen - fromRed
                           : green == largest ? 2 + fromRed - fromBlue
                                              : 6 + fromBlue - fromGreen;
    const double hue = sectors * kSector;
    return hue > kCircle ? hue - kCircle : hue;
}

uint8_t HlsValue(double low, double high, double hue)
{
    if (hue > kCircle)
        hue -= kCircle;
    else if (hue < 0)
        hue += kCircle;

    double value = low;
    if (hue < kSector)
        value = low + (high - low) * hue / kSector;
    else if (hue < 3 * kSector)
        value = high;
    else if (hue < 4 * kSector)
        value = low + (high - low) * (4 * kSector - hue) / kSector;
    return static_cast<uint8_t>(value * kFull);
}

uint8_t Shifted(int level, int percent)
{
    return static_cast<uint8_t>(percent > 0 ? level + (kFull - level) * percent / kPercent
                                            : level * (percent + kPercent) / kPercent);
}

} // namespace

HlsColor RgbToHls(COLORREF colour)
{
    const int red = GetRValue(colour);
    const int green = GetGValue(colour);
    const int blue = GetBValue(colour);
    const auto [smallest, largest] = std::minmax({red, green, blue});
    const int sum = smallest + largest;
    const int range = largest - smallest;

    HlsColor result = {.lightness = static_cast<uint8_t>(sum / 2)};
    if (range == 0)
        return result;
    result.saturation = static_cast<uint8_t>(range * kFull / std::min(sum, 2 * kFull - sum));
    result.hue = static_cast<uint8_t>(HueDegrees(red, green, blue, largest, range) * kFull / kCircle);
    return result;
}

COLORREF HlsToRgb(HlsColor colour)
{
    if (colour.saturation == 0)
        return RGB(colour.lightness, colour.lightness, colour.lightness);

    const double hue = colour.hue * kCircle / kFull;
    const double lightness = static_cast<double>(colour.lightness) / kFull;
    const double saturation = static_cast<double>(colour.saturation) / kFull;
    const double high =
        lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double low = 2 * lightness - high;
    return RGB(HlsValue(low, high, hue + 2 * kSector), HlsValue(low, high, hue),
               HlsValue(low, high, hue - 2 * kSector));
}

COLORREF AdjustColorLightness(COLORREF colour, int lightnessPercent, int saturationPercent)
{
    const HlsColor hls = RgbToHls(colour);
    return HlsToRgb({hls.hue, Shifted(hls.lightness, lightnessPercent), Shifted(hls.saturation, saturationPercent)});
}
