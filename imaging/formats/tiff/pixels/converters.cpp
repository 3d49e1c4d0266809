/*
 * Turns rows of grey, palette, RGB and CMYK samples into the layout of the page. Four-bit samples
 * go through UnpackNibbles and wider grey ones through TiffCopySample, while the colour converters
 * give TiffConvertColours a function for one pixel.
 */
#include "imaging/formats/tiff/pixels/converters.h"

#include "foundation/checked.h"
#include "imaging/pixels/nibbles.h"

#include <algorithm>
#include <limits>

namespace
{

// A scale of 0x11 spreads grey over the full byte, as 15 * 17 = 255. A scale of 1 keeps palette
// indices as they are.
template <uint8_t Scale>
void UnpackNibbles(TiffRow row)
{
    for (uint32_t x = 0; x < row.count; ++x)
        row.target[x] = static_cast<uint8_t>(NibbleAt(row.source, x) * Scale);
}

template <typename Sample>
RgbQuad SubtractInks(Sample cyan, Sample magenta, Sample yellow, Sample black)
{
    // Black darkens each channel along with its ink, and the sum may exceed full, hence the cut at
    // 0. For bytes, ink 100 and black 50 leave 105, while ink 200 and black 100 leave 0.
    const auto light = [black](Sample ink) {
        constexpr int32_t kFull = std::numeric_limits<Sample>::max();
        return static_cast<uint8_t>(std::max(kFull - ink - black, 0) >> (std::numeric_limits<Sample>::digits - 8));
    };
    return {light(yellow), light(magenta), light(cyan)};
}

} // namespace

void TiffCopySample(TiffRow row, const TiffRowLayout& layout, uint32_t sourceOffset, uint32_t targetOffset)
{
    // Of a sample wider than a byte, only the byte at this position is kept.
    const uint8_t* source = row.source + sourceOffset + layout.significantByte;
    const size_t sourceStep = layout.sourceStep;
    const size_t targetStep = layout.targetStep;
    for (size_t x = 0; x < row.count; ++x)
        row.target[x * targetStep + targetOffset] = source[x * sourceStep];
}

void TiffConvert_Copy(const TiffRow& row, const TiffRowLayout& layout)
{
    std::memcpy(row.target, row.source, static_cast<size_t>(PackedBytes(row.count, layout.targetBits)));
}

void TiffConvert_GreyNibbles(const TiffRow& row, const TiffRowLayout&)
{
    UnpackNibbles<0x11>(row);
}

void TiffConvert_PaletteNibbles(const TiffRow& row, const TiffRowLayout&)
{
    UnpackNibbles<1>(row);
}

void TiffConvert_Grey(const TiffRow& row, const TiffRowLayout& layout)
{
    TiffCopySample(row, layout, 0, 0);
}

void TiffConvert_Rgb(const TiffRow& row, const TiffRowLayout& layout)
{
    TiffConvertColours(row, layout, [layout](const uint8_t* pixel) {
        return RgbQuad{layout.Byte(pixel, 0), layout.Byte(pixel, 1), layout.Byte(pixel, 2)};
    });
}

void TiffConvert_CmykBytes(const TiffRow& row, const TiffRowLayout& layout)
{
    TiffConvertColours(row, layout, [layout](const uint8_t* pixel) {
        return SubtractInks(layout.Byte(pixel, 0), layout.Byte(pixel, 1), layout.Byte(pixel, 2), layout.Byte(pixel, 3));
    });
}

void TiffConvert_CmykWords(const TiffRow& row, const TiffRowLayout& layout)
{
    // Subtracts in full 16 bits and narrows afterwards: ink 0x8000 and black 0x4000 leave 0x3FFF,
    // which becomes 0x3F.
    TiffConvertColours(row, layout, [layout](const uint8_t* pixel) {
        return SubtractInks(layout.Word(pixel, 0), layout.Word(pixel, 1), layout.Word(pixel, 2), layout.Word(pixel, 3));
    });
}
