// The headers at the start of a bitmap file.
#pragma once

#include "imaging/dib/dib_decoder.h"

inline constexpr uint16_t kBmpSignature = 0x4D42; // "BM"

#pragma pack(push, 1)
struct BmpFileHeader
{
    uint16_t bfType = kBmpSignature;
    uint32_t bfSize = 0;
    uint32_t bfReserved = 0;
    uint32_t bfOffBits = 0;
};
#pragma pack(pop)
static_assert(sizeof(BmpFileHeader) == 14 && sizeof(DibMasks) == 12);

// Where the masks of bit fields are: behind the shortest Windows header, and so inside the longer ones.
inline constexpr uint32_t kBmpMasksOffset = sizeof(BmpFileHeader) + sizeof(BitmapInfoHeader);

enum class BmpHeaderKind : int32_t
{
    NotBmp = -2,
    Unsupported = -1, // or cut short
    Core = 0,         // OS/2 1.x and Windows 2
    Info = 1,
    Os2 = 2,
};

struct BmpHeader
{
    BmpFileHeader file;
    BitmapInfoHeader info; // a core header is widened to this form
    BmpHeaderKind kind = BmpHeaderKind::NotBmp;

    DibCompression Compression() const { return DibCompression{info.biCompression}; }
    uint32_t PaletteEntries() const;
    uint32_t TableEntries() const; // those of the palette that lie before the pixels
    uint32_t BytesPerEntry() const { return kind == BmpHeaderKind::Core ? 3 : sizeof(RgbQuad); }

    // From the start of the file.
    int64_t PaletteOffset() const { return int64_t{sizeof(file)} + info.biSize; }
    int64_t PixelOffset() const;
};

// Reads the headers at the stream's position.
BmpHeader Bmp_CheckHeader(CStream& stream);
