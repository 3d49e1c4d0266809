// Property keys and values that only standard formats use.
#pragma once

#include "imaging/properties/keys.h"

inline constexpr PropKey kPropOriginX = FourCcBe("Xorg");
inline constexpr PropKey kPropOriginY = FourCcBe("Yorg");

// Values of kPropCompression.
enum class FormatCompression : uint32_t
{
    Mmr = 4,
    Lzw = 5,
    Jpeg = 7,
    Deflate = 8,
    Jbig = 9,
    Abic = 32010,
};

inline constexpr uint8_t kDefaultJpegQuality = 75;
inline constexpr uint8_t kDefaultJp2Rate = 95;
