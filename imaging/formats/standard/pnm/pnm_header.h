// The header of the three portable-anymap formats, and the text syntax that it shares with their pixels.
#pragma once

#include "imaging/formats/buffered_input.h"
#include "imaging/pixel_format.h"

#include <optional>

enum class PnmKind : uint32_t
{
    Pbm,
    Pgm,
    Ppm,
};

// The digit after the "P" counts through the kinds twice: as text, and then as binary.
inline constexpr uint32_t kPnmKindCount = 3;

constexpr PixelFormat PixelFormatOf(PnmKind kind)
{
    return kind == PnmKind::Pbm ? PixelFormat::Mono : kind == PnmKind::Pgm ? PixelFormat::Gray : PixelFormat::Bgr24;
}

struct PnmHeader
{
    PnmKind kind = PnmKind::Pbm;
    bool binary = false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t maxValue = 1;
};

// Leaves the input at the pixels.
ResultCode Pnm_ReadHeader(BufferedInput& input, PnmHeader& header);

// Takes the white-space byte that ends the number too. A number beyond 32 bits comes out as some such number.
std::optional<int64_t> Pnm_ReadNumber(BufferedInput& input);

// Nothing at the end of the data.
std::optional<bool> Pnm_ReadBit(BufferedInput& input);
