// What the probe, the adapter and the decoder share of the JP2 and codestream syntax (ISO/IEC 15444-1, A and I).
#pragma once

#include "foundation/byte_reader.h"

#include <algorithm>

namespace jp2
{

inline constexpr uint16_t kMarkerSoc = 0xFF4F;
inline constexpr uint16_t kMarkerSiz = 0xFF51;
inline constexpr uint16_t kMarkerCod = 0xFF52;
inline constexpr uint16_t kMarkerCoc = 0xFF53;
inline constexpr uint16_t kMarkerSot = 0xFF90;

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

// The image and its grid of tiles on the reference grid, as a SIZ segment gives them.
struct TileGrid
{
    uint32_t imageLeft = 0;
    uint32_t imageTop = 0;
    uint32_t imageRight = 0;
    uint32_t imageBottom = 0;
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
    uint32_t gridLeft = 0;
    uint32_t gridTop = 0;
    uint32_t across = 0; // tiles
    uint32_t down = 0;
    uint16_t components = 0;

    // Reads the fields from Xsiz to Csiz. False when they end early, the image is empty, or the first tile misses it.
    bool Read(ByteReader& in)
    {
        imageRight = in.Be<uint32_t>();
        imageBottom = in.Be<uint32_t>();
        imageLeft = in.Be<uint32_t>();
        imageTop = in.Be<uint32_t>();
        tileWidth = in.Be<uint32_t>();
        tileHeight = in.Be<uint32_t>();
        gridLeft = in.Be<uint32_t>();
        gridTop = in.Be<uint32_t>();
        components = in.Be<uint16_t>();
        if (Failed(in.Status()) || tileWidth == 0 || tileHeight == 0 || gridLeft > imageLeft || gridTop > imageTop ||
            uint64_t{gridLeft} + tileWidth <= imageLeft || uint64_t{gridTop} + tileHeight <= imageTop ||
            imageLeft >= imageRight || imageTop >= imageBottom || components == 0)
            return false;
        across = static_cast<uint32_t>((uint64_t{imageRight} - gridLeft + tileWidth - 1) / tileWidth);
        down = static_cast<uint32_t>((uint64_t{imageBottom} - gridTop + tileHeight - 1) / tileHeight);
        return true;
    }

    uint64_t Tiles() const { return uint64_t{across} * down; }
};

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
