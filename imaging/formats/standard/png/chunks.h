// The chunk structure that PNG and JNG files share (ISO/IEC 15948, clause 5).
#pragma once

#include "imaging/properties/keys.h"

#include <array>

enum class ChunkType : uint32_t
{
    Ihdr = FourCcBe("IHDR"),
    Plte = FourCcBe("PLTE"),
    Idat = FourCcBe("IDAT"),
    Iend = FourCcBe("IEND"),
    Trns = FourCcBe("tRNS"),
    Bkgd = FourCcBe("bKGD"),
    Gama = FourCcBe("gAMA"),
    Phys = FourCcBe("pHYs"),
    Text = FourCcBe("tEXt"),
    Ztxt = FourCcBe("zTXt"),
    Jhdr = FourCcBe("JHDR"),
    Jdat = FourCcBe("JDAT"),
    Jdaa = FourCcBe("JDAA"),
    OldJdaa = FourCcBe("JdAA"), // from drafts of JNG
};

using ChunkSignature = std::array<uint8_t, 8>;

inline constexpr ChunkSignature kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
inline constexpr ChunkSignature kJngSignature{0x8B, 'J', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Image data is read in pieces, and written in chunks, of this size.
inline constexpr uint32_t kChunkBufferSize = 32768;

inline constexpr uint8_t kPhysUnitMetre = 1;
inline constexpr uint32_t kPhysSize = 9;

struct TextKeyword
{
    std::string_view keyword;
    PropKey key;
};

inline constexpr TextKeyword kTextKeywords[] = {
    {"Title", kPropTitle},
    {"Author", kPropAuthor},
    {"Description", kPropDescription},
    {"Copyright", kPropCopyright},
    {"Creation Time", kPropCreationTime},
    {"Software", kPropSoftware},
    {"Disclaimer", kPropDisclaimer},
    {"Warning", kPropWarning},
    {"Source", kPropSource},
    {"Comment", kPropComment},
    {"Annotation", kPropAnnotation},
    {"URL", kPropUrl},
};

// Goes on from `crc`, which is 0 at the start of a chunk's type.
uint32_t UpdateChunkCrc(uint32_t crc, ByteSpan bytes);
