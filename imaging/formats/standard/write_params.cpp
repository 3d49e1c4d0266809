/*
 * Sets up a page's target format and palette for a writer, and queues the matching converter
 * options. The fixed palettes share one gray ramp, black and white being its shortest form.
 */
#include "imaging/formats/standard/write_params.h"

namespace
{

ResultCode TargetRamp(PageInfo& info, PixelFormat format, uint32_t levels, PageOpList& options)
{
    info.SetFormat(format, levels);
    // Spreads the grays evenly from 0 to 255: 4 levels give 0, 85, 170 and 255. `levels` must be
    // at least 2, because of the divisor.
    for (uint32_t i = 0; i < levels; ++i)
        info.palette[i] = GrayEntry(static_cast<uint8_t>(i * UINT8_MAX / (levels - 1)));
    return OutOfMemoryUnless(options.Append(PaletteModeOp(PaletteMode::Given)));
}

} // namespace

uint8_t PercentParam(const PropList& params, PropKey key, uint8_t fallback)
{
    constexpr uint32_t kWhole = 100;
    // Absent and 0 become one case here. Larger values are capped before the cast, which would
    // otherwise turn 257 into 1.
    const uint32_t value = PropList_GetInt(params, key).value_or(0);
    return value == 0 ? fallback : static_cast<uint8_t>(std::min(value, kWhole));
}

ResultCode AppendDitherOption(const PageInfo& info, PageOpList& options)
{
    return OutOfMemoryUnless(options.Append(DitherOp(PropList_IsSet(info.properties, kPropDither))));
}

void TargetFormat(PageInfo& info, PixelFormat format)
{
    info.SetFormat(format);
    info.SetGrayRampIfGray();
}

ResultCode TargetBlackAndWhite(PageInfo& info, PageOpList& options)
{
    return TargetRamp(info, PixelFormat::Mono, PaletteCapacity(PixelFormat::Mono), options);
}

ResultCode TargetGrayLevels(PageInfo& info, uint32_t levels, PageOpList& options)
{
    return TargetRamp(info, PixelFormat::Indexed, levels, options);
}
