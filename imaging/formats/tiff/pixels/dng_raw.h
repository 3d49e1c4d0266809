// DNG's linear raw pixels of three 16-bit samples: scaled between their black and white levels, and taken from the
// camera's colours to linear sRGB.
#pragma once

#include "imaging/formats/tiff/pixels/converters.h"
#include "imaging/formats/tiff/pixels/double_matrix.h"
#include "imaging/formats/tiff/structure/directory.h"

class DngRawState
{
public:
    // Refuses a page without a usable colour matrix, or whose levels leave no range.
    ResultCode DngRaw_Setup(const TiffDirectory& directory);

    RgbQuad ColourOf(const uint8_t* pixel, const TiffRowLayout& layout, uint32_t x, uint32_t y) const;

private:
    static constexpr uint32_t kSamples = 3;

    ResultCode ReadBlackLevels(const TiffDirectory& directory);
    ResultCode ReadWhiteLevels(const TiffDirectory& directory);
    ResultCode BuildMatrix(const TiffDirectory& directory);

    uint32_t m_repeatRows = 1;
    uint32_t m_repeatColumns = 1;
    CArray<uint32_t> m_black; // by row, column and sample of the pattern
    std::array<uint32_t, kSamples> m_white{};
    DoubleMatrix m_matrix; // to red, green and blue from 0 to 255
};

void DngRaw_ConvertRow(const TiffRow& row, const TiffRowLayout& layout);
