// The markers, and the segments that describe a frame or a scan (T.81 B.2). Each is read from its whole body: what
// follows the length field.
#pragma once

#include "codecs/jpeg/decoder/status.h"
#include "foundation/bytes.h"

#include <array>
#include <optional>

namespace jpeg
{

inline constexpr uint8_t kMarkerTem = 0x01;
inline constexpr uint8_t kMarkerSof0 = 0xC0;
inline constexpr uint8_t kMarkerDht = 0xC4;
inline constexpr uint8_t kMarkerJpg = 0xC8;
inline constexpr uint8_t kMarkerDac = 0xCC;
inline constexpr uint8_t kMarkerSof15 = 0xCF;
inline constexpr uint8_t kMarkerRst0 = 0xD0;
inline constexpr uint8_t kMarkerRst7 = 0xD7;
inline constexpr uint8_t kMarkerSoi = 0xD8;
inline constexpr uint8_t kMarkerEoi = 0xD9;
inline constexpr uint8_t kMarkerSos = 0xDA;
inline constexpr uint8_t kMarkerDqt = 0xDB;
inline constexpr uint8_t kMarkerDri = 0xDD;
inline constexpr uint8_t kMarkerDhp = 0xDE;
inline constexpr uint8_t kMarkerJfif = 0xE0;
inline constexpr uint8_t kMarkerAdobe = 0xEE;

inline constexpr uint32_t kMaxComponents = 64;
inline constexpr uint32_t kMaxSampling = 4;

constexpr bool IsFrameMarker(uint8_t marker)
{
    return marker >= kMarkerSof0 && marker <= kMarkerSof15 && marker != kMarkerDht && marker != kMarkerJpg &&
           marker != kMarkerDac;
}

constexpr bool IsRestartMarker(uint8_t marker)
{
    return marker >= kMarkerRst0 && marker <= kMarkerRst7;
}

// A byte that holds two numbers.
struct Nibbles
{
    explicit constexpr Nibbles(uint32_t byte) : high(byte >> 4 & 15), low(byte & 15) {}

    uint8_t high;
    uint8_t low;
};

struct CJpegFrameSegment
{
    struct Component
    {
        uint8_t id;
        uint8_t horizontal; // sampling factors, 1 to kMaxSampling
        uint8_t vertical;
        uint8_t quantTable;

        bool operator==(const Component&) const = default;
    };

    ResultCode Process(ByteSpan body);
    bool operator==(const CJpegFrameSegment&) const = default;

    uint8_t precision = 0;
    uint16_t height = 0;
    uint16_t width = 0;
    uint8_t componentCount = 0;
    bool idsRenumbered = false; // the ids are not to be trusted: scans name the components in order
    std::array<Component, kMaxComponents> components{};
};

struct CJpegScanSegment
{
    struct Selector
    {
        uint8_t id;
        uint8_t dcTable;
        uint8_t acTable;
    };

    ResultCode Process(ByteSpan body);

    uint8_t componentCount = 0;
    std::array<Selector, kMaxComponents> selectors{};
    uint8_t spectralStart = 0; // Ss
    uint8_t spectralEnd = 0;   // Se
    uint8_t previousBit = 0;   // Ah
    uint8_t lowBit = 0;        // Al
};

// Nothing for an APP14 segment that is not Adobe's.
std::optional<uint8_t> ReadAdobeTransform(ByteSpan body);

} // namespace jpeg
