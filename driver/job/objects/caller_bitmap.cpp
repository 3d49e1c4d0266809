/*
 * Turns an engine surface into a description that a job can compare and copy: a key, a colour
 * table and a view of the rows. No pixels are copied; the rows, and a colour table that came from
 * the translation, still point into the caller's memory and last no longer than it does. The
 * checksum in the key reads all the pixel bytes.
 */
#include "driver/job/objects/caller_bitmap.h"

#include "driver/job/file/job_format.h"
#include "foundation/checked.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr uint32_t kBlackAndWhite[] = {0x000000, 0xFFFFFF};

std::span<const uint32_t> ColourTable(BitmapClass format, const XLATEOBJ* translation)
{
    // A translation that declares zero entries is not missing, so even a one-bit bitmap then gets
    // an empty table.
    const bool isMissing = !translation || (translation->cEntries != 0 && !translation->pulXlate);
    if (!isMissing)
        return ColourEntries(*translation);
    return format == BitmapClass::Bits1 ? kBlackAndWhite : std::span<const uint32_t>{};
}

std::optional<PixelRows> RowsOf(const SURFOBJ& surface, uint32_t bitsPerPixel)
{
    const auto* bits = static_cast<const uint8_t*>(surface.pvBits);
    if (bitsPerPixel == 0)
        return PixelRows{bits, 0, surface.cjBits, 1};

    const auto length = CheckedCast<uint32_t>(PackedBytes(surface.sizlBitmap.cx, bitsPerPixel));
    if (!length)
        return std::nullopt;
    // A bitmap of zero width has no rows, whatever its height.
    const uint32_t count = *length != 0 ? surface.sizlBitmap.cy : 0;
    // The step keeps its sign here, since the rows of a bottom-up surface run towards lower
    // addresses. From pvBits they are walked upwards, and widening before abs keeps the lowest
    // 32-bit value from overflowing.
    if (surface.pvScan0)
        return PixelRows{static_cast<const uint8_t*>(surface.pvScan0), surface.lDelta, *length, count};
    return PixelRows{bits, std::abs(int64_t{surface.lDelta}), *length, count};
}

uint32_t Crc32Of(const PixelRows& rows)
{
    uLong crc = 0;
    for (uint32_t row = 0; row < rows.count; ++row)
        crc = crc32(crc, rows[row].data(), rows.length);
    return crc;
}

} // namespace

uint32_t BitsPerPixel(BitmapClass format)
{
    constexpr uint8_t kBitsOfClass[] = {0, 1, 4, 8, 16, 24, 32};
    return format <= BitmapClass::Bits32 ? kBitsOfClass[ToUnderlying(format)] : 0;
}

std::span<const uint32_t> ColourEntries(const XLATEOBJ& translation)
{
    return {translation.pulXlate, translation.pulXlate ? std::min(translation.cEntries, kMaxColourEntries) : 0};
}

std::optional<CallerBitmap> CallerBitmap::Describe(const SURFOBJ& surface, const XLATEOBJ* translation)
{
    const BitmapClass format{surface.iBitmapFormat};
    const auto [width, height] = surface.sizlBitmap;
    if (!surface.pvBits || format < BitmapClass::Bits1 || format > BitmapClass::Png || width < 0 || height < 0)
        return std::nullopt;

    const std::optional<PixelRows> rows = RowsOf(surface, BitsPerPixel(format));
    const auto dataLength = rows ? CheckedProduct(rows->length, rows->count) : std::nullopt;
    if (!dataLength)
        return std::nullopt;

    // Reduced to 0 or 1, because the key is compared and hashed as a whole.
    const uint32_t topDown = (surface.fjBitmap & kBitmapTopDown) != 0;
    return CallerBitmap{
        {format, topDown, width, height, *dataLength, Crc32Of(*rows)}, ColourTable(format, translation), *rows};
}
