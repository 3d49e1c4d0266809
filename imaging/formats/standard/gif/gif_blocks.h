// The blocks of a GIF file and their flags.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr std::string_view kGif87Signature = "GIF87a";
inline constexpr std::string_view kGif89Signature = "GIF89a";

inline constexpr uint8_t kGifExtension = 0x21;
inline constexpr uint8_t kGifImage = 0x2C;
inline constexpr uint8_t kGifTrailer = 0x3B;

inline constexpr uint8_t kGifPlainTextLabel = 0x01;
inline constexpr uint8_t kGifControlLabel = 0xF9;
inline constexpr uint8_t kGifCommentLabel = 0xFE;

inline constexpr uint8_t kGifControlSize = 4;
inline constexpr uint32_t kGifLargestSubBlock = 255;
inline constexpr uint32_t kGifLargestSide = UINT16_MAX;
inline constexpr uint32_t kGifMillisecondsPerTick = 10;

// The flags of the logical screen and of an image.
inline constexpr uint8_t kGifHasTable = 0x80;
inline constexpr uint8_t kGifInterlaced = 0x40; // of an image only
inline constexpr uint8_t kGifTableSizeMask = 0x07;

// The flags of a graphic control extension.
inline constexpr uint8_t kGifHasTransparency = 0x01;
inline constexpr uint32_t kGifDisposalShift = 2;
inline constexpr uint8_t kGifDisposalMask = 0x07;

// Any other value leaves the image in place.
enum class GifDisposal : uint8_t
{
    Background = 2,
    Previous = 3,
};

constexpr uint32_t GifTableBits(uint8_t flags)
{
    return (flags & kGifTableSizeMask) + 1u;
}

constexpr uint32_t GifTableSize(uint8_t flags)
{
    return 1u << GifTableBits(flags);
}
