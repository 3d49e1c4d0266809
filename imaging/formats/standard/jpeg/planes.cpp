/*
 * Converts between page rows, which hold blue, green, red and an optional last alpha byte, and the
 * codec's samples, which hold either red, green, blue or one value per pixel. Storing and loading
 * choose their branch alike, so each undoes the other for the plane that it moves. The length of
 * the samples sets how many pixels are handled, so the row must be at least as long.
 */
#include "imaging/formats/standard/jpeg/planes.h"

#include "foundation/swap_red_blue.h"
#include "imaging/colour.h"

#include <algorithm>

namespace
{

constexpr size_t kColours = 3;

template <size_t Colours>
void StoreOpaque(ByteSpan samples, uint8_t* row)
{
    for (size_t at = 0; at < samples.size(); at += Colours)
    {
        // Samples 10, 20, 30 become 30, 20, 10, kOpaque. With one colour the reversal changes
        // nothing: 10 becomes 10, kOpaque.
        row = std::reverse_copy(&samples[at], &samples[at] + Colours, row);
        *row++ = kOpaque;
    }
}

template <size_t Colours>
void LoadWithoutAlpha(const uint8_t* row, MutableByteSpan samples)
{
    // The row advances one byte more than the samples, which skips the alpha.
    for (size_t at = 0; at < samples.size(); at += Colours, row += Colours + 1)
        std::reverse_copy(row, row + Colours, &samples[at]);
}

} // namespace

void StorePlane(ByteSpan samples, Plane plane, PixelFormat format, uint8_t* row)
{
    if (plane == Plane::Alpha)
    {
        const size_t pixelBytes = BytesPerPixel(format);
        // Alpha is the last byte of its pixel: with 4 bytes a pixel, it is at 3 for the first and
        // at 7 for the second.
        for (size_t x = 0; x < samples.size(); ++x)
            row[(x + 1) * pixelBytes - 1] = samples[x];
    }
    else if (HasAlpha(format))
        IsGray(format) ? StoreOpaque<1>(samples, row) : StoreOpaque<kColours>(samples, row);
    else if (IsGray(format))
        std::ranges::copy(samples, row);
    else
        SwapRedAndBlue(row, samples.data(), samples.size() / kColours);
}

void LoadPlane(const uint8_t* row, Plane plane, PixelFormat format, MutableByteSpan samples)
{
    if (plane == Plane::Alpha)
    {
        const size_t pixelBytes = BytesPerPixel(format);
        for (size_t x = 0; x < samples.size(); ++x)
            samples[x] = row[(x + 1) * pixelBytes - 1];
    }
    else if (HasAlpha(format))
        IsGray(format) ? LoadWithoutAlpha<1>(row, samples) : LoadWithoutAlpha<kColours>(row, samples);
    else if (IsGray(format))
        std::copy_n(row, samples.size(), samples.data());
    else
        SwapRedAndBlue(samples.data(), row, samples.size() / kColours);
}
