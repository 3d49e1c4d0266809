/*
 * Converts rows of pixels by a routine picked from a table by destination and source format. Most
 * routines read each source pixel into a common quad and hand it to a writer or blender for the
 * destination, so formats need no code for each pair; equal formats are copied unless alpha is to
 * be blended. The formats and the blending are template arguments, which leaves no choice of
 * format to make inside the pixel loop.
 */
#include "imaging/pixels/row_converters.h"

#include "imaging/pixels/alpha.h"

#include <algorithm>
#include <cstring>

namespace
{

using enum PixelFormat;

// Every pixel travels as a quad with its alpha in the reserved byte. The grey of {g, g, g} is exactly g.
template <PixelFormat Format>
RgbQuad ReadPixel(const uint8_t* row, uint32_t x, const Palette* palette)
{
    const uint8_t* pixel = row + size_t{x} * BytesPerPixel(Format);
    if constexpr (IsIndexed(Format))
    {
        // The palette's reserved byte is not taken as alpha: palette colours are opaque.
        const RgbQuad entry = (*palette)[Format == Mono ? BitAt(row, x) : *pixel];
        return {entry.blue, entry.green, entry.red, kOpaque};
    }
    else if constexpr (IsGray(Format))
        return {pixel[0], pixel[0], pixel[0], HasAlpha(Format) ? pixel[1] : kOpaque};
    else
        return {pixel[0], pixel[1], pixel[2], HasAlpha(Format) ? pixel[3] : kOpaque};
}

template <PixelFormat Format>
void WritePixel(uint8_t* pixel, RgbQuad value)
{
    if constexpr (IsGray(Format))
        pixel[0] = GrayOf(value);
    else
    {
        pixel[0] = value.blue;
        pixel[1] = value.green;
        pixel[2] = value.red;
    }
    // Alpha is the last byte of a pixel, and becomes opaque when the source has none.
    if constexpr (HasAlpha(Format))
        pixel[BytesPerPixel(Format) - 1] = value.reserved;
}

// The destination's colour counts in full, whatever its own alpha.
template <PixelFormat Format>
void BlendPixel(uint8_t* pixel, RgbQuad value)
{
    const uint8_t alpha = value.reserved;
    if constexpr (IsGray(Format))
        pixel[0] = Blend(alpha, GrayOf(value), pixel[0]);
    else
    {
        pixel[0] = Blend(alpha, value.blue, pixel[0]);
        pixel[1] = Blend(alpha, value.green, pixel[1]);
        pixel[2] = Blend(alpha, value.red, pixel[2]);
    }
    if constexpr (HasAlpha(Format))
    {
        uint8_t& destinationAlpha = pixel[BytesPerPixel(Format) - 1];
        // Moves the alpha towards opaque by the source's share: a source alpha of 128 over 0 gives
        // about 128, and an opaque destination stays opaque.
        destinationAlpha = Blend(alpha, kOpaque, destinationAlpha);
    }
}

// Porter and Duff's "over", on colours that are not premultiplied.
void CompositePixel(uint8_t* pixel, RgbQuad value)
{
    const uint8_t sourceAlpha = value.reserved;
    // Kept before the next line overwrites it, since the colours below are weighted by the old
    // alpha.
    const uint32_t destinationAlpha = pixel[3];
    pixel[3] = Blend(sourceAlpha, kOpaque, pixel[3]);
    // Nothing is visible, so the colour does not matter, and the divisor below would be 0.
    if (pixel[3] == 0)
        return;

    // The weights are the source alpha times 255 and the rest of it times the old alpha. With both
    // alphas at 128 that is 32640 + 16256 = 48896, close to the new alpha of about 192 times 255;
    // dividing by the latter yields a colour that is not premultiplied.
    const uint32_t divisor = pixel[3] * uint32_t{kOpaque};
    const auto composite = [&](uint8_t source, uint8_t& destination) {
        const uint32_t sum = AlphaMulTable[sourceAlpha][source] * uint32_t{kOpaque} +
                             AlphaMulTable[kOpaque - sourceAlpha][destination] * destinationAlpha;
        // The new alpha is already rounded to a byte, so the quotient may pass 255 and would wrap
        // round to a dark value without the limit.
        destination = static_cast<uint8_t>(std::min<uint32_t>(sum / divisor, UINT8_MAX));
    };
    composite(value.blue, pixel[0]);
    composite(value.green, pixel[1]);
    composite(value.red, pixel[2]);
}

template <PixelFormat Destination, PixelFormat Source, auto Put>
void ConvertRow(uint8_t* destination, const uint8_t* source, uint32_t count, uint32_t firstBit, const Palette* palette)
{
    // The source pointer is already at the byte that holds the first pixel, so only the offset
    // within it counts. Other formats ignore `firstBit`.
    const uint32_t first = Source == Mono ? firstBit % 8 : 0;
    for (uint32_t x = 0; x < count; ++x, destination += BytesPerPixel(Destination))
        Put(destination, ReadPixel<Source>(source, first + x, palette));
}

template <PixelFormat Format>
void CopyRow(uint8_t* destination, const uint8_t* source, uint32_t count, uint32_t, const Palette*)
{
    std::memcpy(destination, source, size_t{count} * BytesPerPixel(Format));
}

// Blending is silently dropped for a source without alpha, whose pixels simply replace the
// destination. Only between two Bgra32 rows does the destination's alpha weigh its colour;
// elsewhere that colour counts in full.
template <PixelFormat Destination, PixelFormat Source>
RowConverter ConverterFor([[maybe_unused]] bool blend)
{
    if constexpr (HasAlpha(Source))
    {
        constexpr auto put = Destination == Bgra32 && Source == Bgra32 ? CompositePixel : BlendPixel<Destination>;
        if (blend)
            return ConvertRow<Destination, Source, put>;
    }
    if constexpr (Destination == Source)
        return CopyRow<Source>;
    else
        return ConvertRow<Destination, Source, WritePixel<Destination>>;
}

// The entries must stand in the order of the PixelFormat values, without gaps, because they are
// found by subtracting enumerators.
template <PixelFormat Destination>
constexpr std::array kConvertersInto = {ConverterFor<Destination, Mono>,  ConverterFor<Destination, Indexed>,
                                        ConverterFor<Destination, Gray>,  ConverterFor<Destination, GrayAlpha>,
                                        ConverterFor<Destination, Bgr24>, ConverterFor<Destination, Bgra32>};

constexpr std::array kConverters = {kConvertersInto<Gray>, kConvertersInto<GrayAlpha>, kConvertersInto<Bgr24>,
                                    kConvertersInto<Bgra32>};

// `format` must not come before `first`, or the difference wraps to a huge index.
constexpr size_t StepsFrom(PixelFormat first, PixelFormat format)
{
    return static_cast<size_t>(format) - static_cast<size_t>(first);
}

} // namespace

RowConverter SelectRowConverter(PixelFormat destination, PixelFormat source, bool blend)
{
    // These checks also keep both indices below inside the tables. Bgr24 from Gray, for example,
    // is step 2 from Gray and step 2 from Mono.
    if (!IsRaster(destination) || IsIndexed(destination) || !IsRaster(source))
        return nullptr;
    return kConverters[StepsFrom(Gray, destination)][StepsFrom(Mono, source)](blend);
}
