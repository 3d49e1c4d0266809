// The converters whose pixels go through CIE XYZ: L*a*b*, and SGI's LogL and LogLuv.
#pragma once

#include "imaging/formats/tiff/pixels/converters.h"

// A 3 by 3 matrix, row by row.
inline constexpr std::array<double, 9> kXyzToLinearSrgb = {
    3.240479, -1.53715, -0.498535, -0.969256, 1.875992, 0.041556, 0.055648, -0.204043, 1.057311,
};

// a* and b* are signed in the first and offset by 128 in the second. No gamma is applied.
void TiffConvert_CieLab(const TiffRow& row, const TiffRowLayout& layout);
void TiffConvert_IccLab(const TiffRow& row, const TiffRowLayout& layout);

void TiffConvert_LogL(const TiffRow& row, const TiffRowLayout& layout);
void TiffConvert_LogLuv24(const TiffRow& row, const TiffRowLayout& layout);
void TiffConvert_LogLuv32(const TiffRow& row, const TiffRowLayout& layout);
