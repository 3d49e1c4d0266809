// Reads the pixel array of a device-independent bitmap, for the BMP and ICO modules.
#pragma once

#include "foundation/streams/stream.h"
#include "imaging/page_info.h"
#include "imaging/results.h"

#include <optional>

// The values of biCompression.
enum class DibCompression : uint32_t
{
    None = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    Jpeg = 4,
    Png = 5,
};

// In run-length data, what follows a count of 0. Any larger value is a count of pixels that are stored as they are.
enum class RleEscape : uint8_t
{
    EndOfLine = 0,
    EndOfBitmap = 1,
    Delta = 2,
};

struct DibMasks
{
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;

    bool operator==(const DibMasks&) const = default;
};

struct DibLayout
{
    uint32_t bitCount = 0;
    uint32_t width = 0;
    uint32_t rows = 0;
    int32_t stride = 0; // positive when the first stored row is the bottom one, negative when it is the top one
    DibCompression compression = DibCompression::None;
    std::optional<DibMasks> masks = {};

    // Asks for Bgra32 pixels with this alpha, which takes a 32-bit frame buffer and, up to 8 bits, the palette.
    // Plain 32-bit data then keeps its own alpha; without the request it becomes opaque.
    std::optional<uint8_t> expandWithAlpha = {};
    const Palette* palette = nullptr;
};

// The bit count or the compression is not supported or does not suit the frame buffer, or memory is out.
inline constexpr ResultCode kDibNotDecoded{0xFFFFFFFF};

// A warning: the data ended before the picture did.
inline constexpr ResultCode kDibEndedEarly = kImgCodes.Warning(CommonCode::FileCorrupted);

constexpr uint64_t DibStride(uint32_t width, uint32_t bitCount)
{
    return (uint64_t{width} * bitCount + 31) / 32 * 4;
}

// What the pixels are decoded into, unless they are expanded.
constexpr PixelFormat PixelFormatOfDib(uint32_t bitCount)
{
    if (bitCount <= 8)
        return bitCount == 1 ? PixelFormat::Mono : PixelFormat::Indexed;
    return bitCount == 32 ? PixelFormat::Bgra32 : PixelFormat::Bgr24;
}

// Reads from the stream's position. 4-bit data becomes a byte for each pixel, and 16-bit data Bgr24. Data that ends
// early is no failure: what it does not cover stays as it was, and the answer is kDibEndedEarly. Steps the progress,
// which the caller begins and ends, once a row; a cancel answers kImgAborted.
ResultCode DecodeDibPixels(const DibLayout& layout, CStream& stream, CFrameBuffer& frame, ProgressRecord& progress);
