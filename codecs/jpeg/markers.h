// The markers of a JPEG datastream (T.81 B.1.1.3 and table B.1): a byte 0xFF and a code. The codes are named here
// once, for every reader and writer of JPEG data in the library.
#pragma once

#include <cstdint>

namespace jpeg
{

inline constexpr uint8_t kMarkerPrefix = 0xFF;

inline constexpr uint8_t kMarkerTem = 0x01;
inline constexpr uint8_t kMarkerSof0 = 0xC0; // baseline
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
inline constexpr uint8_t kMarkerApp0 = 0xE0;  // JFIF
inline constexpr uint8_t kMarkerApp14 = 0xEE; // Adobe

// The two markers that bound a datastream, as they stand in it.
inline constexpr uint32_t kMarkerBytes = 2;
inline constexpr uint8_t kStartOfImage[kMarkerBytes] = {kMarkerPrefix, kMarkerSoi};
inline constexpr uint8_t kEndOfImage[kMarkerBytes] = {kMarkerPrefix, kMarkerEoi};

constexpr bool IsFrameMarker(uint8_t marker)
{
    return marker >= kMarkerSof0 && marker <= kMarkerSof15 && marker != kMarkerDht && marker != kMarkerJpg &&
           marker != kMarkerDac;
}

constexpr bool IsRestartMarker(uint8_t marker)
{
    return marker >= kMarkerRst0 && marker <= kMarkerRst7;
}

} // namespace jpeg
