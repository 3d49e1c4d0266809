// The records of a TGA file, and its pixels of two bytes.
#pragma once

#include "imaging/colour.h"
#include "imaging/pixel_format.h"
#include "imaging/properties/keys.h"

#include <cstddef>

enum class TgaKind : uint8_t
{
    Mapped = 1,
    TrueColour = 2,
    Gray = 3,
};

// The corner at which the stored pixels start.
enum class TgaOrigin : uint8_t
{
    BottomLeft,
    BottomRight,
    TopLeft,
    TopRight,
};

inline constexpr uint8_t kTgaRunLengthBit = 0x08;  // of the image type
inline constexpr uint8_t kTgaAlphaBitsMask = 0x0F; // this and the next two: of the descriptor
inline constexpr uint8_t kTgaInterleaveMask = 0xC0;
inline constexpr uint32_t kTgaOriginShift = 4;

// A packet's first byte holds this flag, and the number of its pixels less one.
inline constexpr uint8_t kTgaRunPacket = 0x80;
inline constexpr uint32_t kTgaLongestPacket = 128;

enum class TgaAttributes : uint8_t
{
    NoAlpha = 0,
    Alpha = 3,
    Premultiplied = 4, // the last that is defined
};

using TgaSignature = std::array<char, 18>;
inline constexpr TgaSignature kTgaSignature{"TRUEVISION-XFILE."};

#pragma pack(push, 1)

struct TgaHeader
{
    uint8_t idLength = 0;
    uint8_t mapType = 0;
    uint8_t imageType = 0;
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntryBits = 0;
    uint16_t xOrigin = 0;
    uint16_t yOrigin = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 0;
    uint8_t descriptor = 0;

    TgaKind Kind() const { return static_cast<TgaKind>(imageType & ~kTgaRunLengthBit); }
    bool IsRunLength() const { return (imageType & kTgaRunLengthBit) != 0; }
    TgaOrigin Origin() const { return static_cast<TgaOrigin>((descriptor & ~kTgaInterleaveMask) >> kTgaOriginShift); }
    uint32_t PixelSize() const { return (depth + 7u) / 8; }
    uint32_t MapEntrySize() const { return (mapEntryBits + 7u) / 8; }
    uint32_t MapEntries() const { return mapType != 0 ? mapLength : 0; }
    uint32_t MapPosition() const { return uint32_t{sizeof(TgaHeader)} + idLength; }
    uint32_t DataPosition() const { return MapPosition() + MapEntries() * MapEntrySize(); }
};

struct TgaExtension
{
    uint16_t size = sizeof(TgaExtension);
    char author[41]{};
    char comments[324]{};
    uint8_t dateAndTime[12]{};
    char jobName[41]{};
    uint8_t jobTime[6]{};
    char software[41]{};
    uint8_t softwareVersion[3]{};
    RgbQuad keyColour;
    uint8_t ratiosAndOffsets[20]{};
    TgaAttributes attributes = TgaAttributes::NoAlpha;

    std::array<std::pair<PropKey, std::span<char>>, 4> Texts()
    {
        return {{{kPropAuthor, author}, {kPropComment, comments}, {kPropTitle, jobName}, {kPropSoftware, software}}};
    }
};

struct TgaFooter
{
    uint32_t extensionPosition = 0;
    uint32_t developerPosition = 0;
    TgaSignature signature = kTgaSignature;
};

#pragma pack(pop)

static_assert(sizeof(TgaHeader) == 18 && sizeof(TgaExtension) == 495 && sizeof(TgaFooter) == 26);

// How an image type is stored, and what it is as a page.
struct TgaLayout
{
    ImageType type;
    TgaKind kind;
    uint8_t depth;
    uint8_t alphaBits;
    PixelFormat format;
};

// A type is written as its first entry says.
inline constexpr TgaLayout kTgaLayouts[] = {
    {ImageType::Indexed8, TgaKind::Mapped, 8, 0, PixelFormat::Indexed},
    {ImageType::Gray8, TgaKind::Gray, 8, 0, PixelFormat::Gray},
    {ImageType::HighColour15, TgaKind::TrueColour, 15, 0, PixelFormat::Bgr24},
    {ImageType::HighColourAlpha, TgaKind::TrueColour, 16, 1, PixelFormat::Bgra32},
    {ImageType::HighColour15, TgaKind::TrueColour, 16, 0, PixelFormat::Bgr24},
    {ImageType::Rgb8, TgaKind::TrueColour, 24, 0, PixelFormat::Bgr24},
    {ImageType::Rgba8, TgaKind::TrueColour, 32, 8, PixelFormat::Bgra32},
    {ImageType::Rgb8, TgaKind::TrueColour, 32, 0, PixelFormat::Bgr24},
};

// Five bits each of blue, green and red, from the bottom, and one of alpha.
constexpr RgbQuad UnpackHighColour(uint16_t pixel)
{
    const auto channel = [=](uint32_t shift) {
        const uint32_t value = pixel >> shift & 0x1F;
        return static_cast<uint8_t>(value << 3 | value >> 2);
    };
    return {channel(0), channel(5), channel(10), pixel >> 15 ? kOpaque : uint8_t{0}};
}

constexpr uint16_t PackHighColour(RgbQuad colour)
{
    return static_cast<uint16_t>(colour.blue >> 3 | colour.green >> 3 << 5 | colour.red >> 3 << 10 |
                                 colour.reserved >> 7 << 15);
}

// The colour of three or four bytes in a pixel's order; without the fourth it is opaque.
constexpr RgbQuad LoadColour(const uint8_t* bytes, size_t size)
{
    return {bytes[0], bytes[1], bytes[2], size == sizeof(RgbQuad) ? bytes[3] : kOpaque};
}
