/*
 * Adjusts brightness, contrast and gamma by turning each channel's settings into a table of 256
 * bytes and mapping the pixels through it. Indexed pages have their palette mapped and their
 * pixels left alone; other pages are mapped in the frame, row by row. The selector chooses between
 * the two.
 */
#include "imaging/pixels/tone.h"

#include "imaging/pixels/rows.h"

#include <cmath>

namespace
{

constexpr double kWhite = 255;
constexpr double kMidGray = kWhite / 2;
constexpr double kMostContrast = 2;
constexpr double kMostGamma = 8;

// Unlike std::clamp, this also holds a value that is not a number, as a gamma from a file may be.
double Held(double value, double least, double most)
{
    // A comparison with NaN is false, so NaN becomes `least`.
    return value > least ? std::min(value, most) : least;
}

// In the order of a pixel's bytes.
std::array<ToneCurve, 3> BuildCurves(const ChannelTones& tones)
{
    return {BuildToneCurve(tones.blue), BuildToneCurve(tones.green), BuildToneCurve(tones.red)};
}

void ApplyCurves(uint8_t* pixels, uint32_t count, uint32_t step, std::span<const ToneCurve> curves)
{
    // Each curve starts one byte further and strides over whole pixels. Three curves at a step of
    // 4 thus leave the fourth byte, alpha or reserved, as it was.
    for (const ToneCurve& curve : curves)
        ApplyToneCurve(pixels++, count, step, curve);
}

ResultCode ToneAdjustPalette(PageInfo& page, const Rect* rect, const ChannelTones& tones, ProgressRecord&)
{
    // Pixels outside the rectangle share the palette and would change too.
    if (rect && *rect != page.Bounds())
        return kImgInvalidPageFormat;
    ApplyCurves(MutableBytesOf(page.palette).data(), kPaletteSize, sizeof(RgbQuad), BuildCurves(tones));
    return kOk;
}

ResultCode ToneAdjustPixels(PageInfo& page, const Rect* rect, const ChannelTones& tones, ProgressRecord& progress)
{
    const auto curves = BuildCurves(tones);
    // A grey pixel has one level, and the first curve is the one built from the blue settings.
    const auto used = std::span(curves).first(IsGray(page.format) ? 1 : curves.size());
    // Most files that state a gamma state the display's own.
    if (std::ranges::all_of(used, [neutral = BuildToneCurve({})](const ToneCurve& curve) { return curve == neutral; }))
        return kOk;

    const Rect area = ClipToFrame(*page.frame, rect);
    // A cancel leaves the rows done so far adjusted, so running it again would adjust them twice.
    return ForEachRow(*page.frame, area, LockFlags::ReadWrite, progress, OnCancel::Abort, [&](const RowPiece& piece) {
        ApplyCurves(piece.data, piece.count, BytesPerPixel(page.format), used);
    });
}

} // namespace

ToneCurve BuildToneCurve(const ToneSettings& settings)
{
    const double brightness = Held(settings.brightness, -kWhite, kWhite);
    const double contrast = Held(settings.contrast, 0, kMostContrast);
    const double gamma = Held(settings.gamma, 1 / kMostGamma, kMostGamma);

    ToneCurve curve;
    for (uint32_t i = 0; i < curve.size(); ++i)
    {
        // Gamma comes first, then contrast, then brightness. A gamma of 2 lifts level 64 to
        // 127.75, which is stored as 128.
        double level = gamma == 1 ? i : kWhite * std::pow(i / kWhite, 1 / gamma);
        // Contrast pivots on 127.5: at 2, level 100 falls to 72.5, and at 0 every level becomes
        // mid-grey.
        if (contrast != 1)
            level = (level - kMidGray) * contrast + kMidGray;
        // The half rounds to nearest. The limits must come before the cast, which is undefined for
        // a double outside the range of a byte.
        curve[i] = static_cast<uint8_t>(Held(level + brightness + 0.5, 0, kWhite));
    }
    return curve;
}

void ApplyToneCurve(uint8_t* bytes, uint32_t count, uint32_t step, const ToneCurve& curve)
{
    for (size_t i = 0, end = size_t{count} * step; i < end; i += step)
        bytes[i] = curve[bytes[i]];
}

ToneRoutine SelectToneRoutine(PixelFormat format, PixelFormat& needed)
{
    // Any raster format is served as it is, so a null answer always comes with Bgra32 as the
    // format to convert to.
    needed = IsRaster(format) ? format : PixelFormat::Bgra32;
    if (needed != format)
        return nullptr;
    return IsIndexed(format) ? ToneAdjustPalette : ToneAdjustPixels;
}
