// The segments that describe a frame or a scan (T.81 B.2). Each is read from its whole body: what follows the
// length field.
#pragma once

#include "codecs/jpeg/decoder/status.h"
#include "codecs/jpeg/markers.h"
#include "foundation/bytes.h"

#include <array>
#include <optional>

namespace jpeg
{

inline constexpr uint32_t kMaxComponents = 64;
inline constexpr uint32_t kMaxSampling = 4;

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
