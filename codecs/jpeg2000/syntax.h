// What the probe, the adapter and the decoder share of the JP2 and codestream syntax (ISO/IEC 15444-1, A and I).
#pragma once

#include "foundation/byte_reader.h"

#include <algorithm>

namespace jp2
{

inline constexpr uint16_t kMarkerSoc = 0xFF4F;
inline constexpr uint16_t kMarkerSiz = 0xFF51;

inline constexpr uint32_t kSignatureBox = FourCcBe("jP  ");
inline constexpr uint32_t kHeaderBox = FourCcBe("jp2h");
inline constexpr uint32_t kImageHeaderBox = FourCcBe("ihdr");
inline constexpr uint32_t kColourBox = FourCcBe("colr");
inline constexpr uint32_t kPaletteBox = FourCcBe("pclr");
inline constexpr uint32_t kComponentMapBox = FourCcBe("cmap");
inline constexpr uint32_t kChannelDefinitionBox = FourCcBe("cdef");
inline constexpr uint32_t kCodestreamBox = FourCcBe("jp2c");

// The whole signature box.
inline constexpr uint8_t kSignature[] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};

inline bool StartsWithSignature(ByteSpan data)
{
    return data.size() >= sizeof kSignature && std::ranges::equal(data.first(sizeof kSignature), kSignature);
}

struct BoxHeader
{
    uint32_t type;
    uint32_t headerLength;
    uint64_t length; // with the header; unchecked
    bool runsToEnd;  // also when there is no box at all
};

inline BoxHeader ReadBoxHeader(ByteReader& in)
{
    constexpr uint32_t kLongLengthFollows = 1;

    const auto length = in.Be<uint32_t>();
    const auto type = in.Be<uint32_t>();
    if (length == kLongLengthFollows)
        return {type, 16, in.Be<uint64_t>(), false};
    return {type, 8, length, length == 0};
}

enum class ColourMethod : uint8_t
{
    Enumerated = 1,
    RestrictedProfile,
    AnyProfile,
};

// Reads a colour box up to its enumerated space or its profile.
inline ColourMethod ReadColourMethod(ByteReader& in)
{
    constexpr uint32_t kPrecedenceAndApproximation = 2;

    const ColourMethod method{in.Byte()};
    in.Skip(kPrecedenceAndApproximation);
    return method;
}

} // namespace jp2
