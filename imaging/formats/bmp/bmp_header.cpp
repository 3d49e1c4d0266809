/*
 * Reads the headers of a bitmap file and works out where its colour table and pixels lie.
 * Bmp_CheckHeader reads the file header, then the info header in whichever form its size field
 * announces, and classes the result by kind. The BmpHeader methods then need no stream:
 * PixelOffset builds on PaletteEntries, and TableEntries on both. Their offsets count from the
 * start of the file, so a reader adds the position where the file began.
 */
#include "imaging/formats/bmp/bmp_header.h"

namespace
{

constexpr uint32_t kOs2HeaderSize = 64;

// What follows the size field in a core header. The dimensions are unsigned, so such a bitmap
// cannot ask for top-down rows with a negative height.
struct CoreHeaderFields
{
    uint16_t width;
    uint16_t height;
    uint16_t planes;
    uint16_t bitCount;
};
constexpr uint32_t kCoreHeaderSize = sizeof(uint32_t) + sizeof(CoreHeaderFields);

// A bit count of 0 passes only with JPEG or PNG, which lets Bmp_GetPageInfo tell such files from
// damaged ones. Bit fields need a Windows header, since OS/2 2.x gives the value 3 another
// meaning.
bool IsSupported(const BitmapInfoHeader& info, BmpHeaderKind kind)
{
    const DibCompression compression{info.biCompression};
    const bool plain = compression == DibCompression::None;
    const bool windows = kind == BmpHeaderKind::Info;
    switch (info.biBitCount)
    {
    case 0:
        return windows && (compression == DibCompression::Jpeg || compression == DibCompression::Png);
    case 1:
        return plain;
    case 4:
        return plain || compression == DibCompression::Rle4;
    case 8:
        return plain || compression == DibCompression::Rle8;
    case 24:
        return plain || (windows && compression == DibCompression::BitFields);
    case 16:
    case 32:
        return windows && (plain || compression == DibCompression::BitFields);
    default:
        return false;
    }
}

bool ReadCoreFields(CStream& stream, BitmapInfoHeader& info)
{
    CoreHeaderFields core;
    if (Failed(stream.ReadBytes(MutableBytesOf(core))))
        return false;
    // The size stays 12, so PaletteOffset gives 14 + 12 = 26. The zeros mean no compression and no
    // stated resolution, and biClrUsed is left at zero, which stands for a full palette.
    info = {kCoreHeaderSize, core.width, core.height, core.planes, core.bitCount, 0, 0, 0, 0};
    return true;
}

BmpHeaderKind ReadInfoHeader(CStream& stream, BitmapInfoHeader& info)
{
    // The size comes first because it decides how much to read. It must be 12 or at least 40;
    // bytes beyond the first 40 are left unread.
    if (Failed(stream.ReadBytes(MutableBytesOf(info.biSize))) ||
        (info.biSize != kCoreHeaderSize && info.biSize < sizeof(info)))
        return BmpHeaderKind::NotBmp;

    const bool core = info.biSize == kCoreHeaderSize;
    const bool complete = core ? ReadCoreFields(stream, info)
                               : Succeeded(stream.ReadBytes(MutableBytesOf(info).subspan(sizeof(info.biSize))));
    const BmpHeaderKind kind =
        core ? BmpHeaderKind::Core : (info.biSize == kOs2HeaderSize ? BmpHeaderKind::Os2 : BmpHeaderKind::Info);
    // A header cut short after its size field ends up here as Unsupported, which Bmp_Probe still
    // reports as a possible match.
    return complete && info.biPlanes == 1 && IsSupported(info, kind) ? kind : BmpHeaderKind::Unsupported;
}

} // namespace

uint32_t BmpHeader::PaletteEntries() const
{
    if (info.biBitCount > 8)
        return 0;
    // A stated count is capped by the depth: 300 colours at 8 bits become 256.
    const uint32_t most = 1u << info.biBitCount;
    return info.biClrUsed == 0 ? most : std::min(info.biClrUsed, most);
}

// The pixels may start inside the colour table, which then holds the entries before them, but not inside the header
// or the masks.
int64_t BmpHeader::PixelOffset() const
{
    // With bit fields and a 40-byte header the palette offset is 54, but the masks push the
    // earliest start to 66.
    int64_t earliest = PaletteOffset();
    if (Compression() == DibCompression::BitFields)
        earliest = std::max<int64_t>(earliest, kBmpMasksOffset + sizeof(DibMasks));
    const int64_t afterTable = std::max(earliest, PaletteOffset() + PaletteEntries() * BytesPerEntry());

    // Some writers leave rubbish in the upper half of the offset.
    const uint32_t stated = file.bfOffBits < file.bfSize ? file.bfOffBits : file.bfOffBits & UINT16_MAX;
    // An offset of 0xABCD0436 in a file of 2000 bytes is cut to 0x0436, or 1078, just behind a
    // full 8-bit table (54 + 256 * 4). An offset that still does not fit gives way to the computed
    // end of the table.
    return stated < file.bfSize && stated >= earliest ? stated : afterTable;
}

uint32_t BmpHeader::TableEntries() const
{
    // If 8-bit pixels start at 118 behind a 40-byte header, (118 - 54) / 4 leaves 16 entries. The
    // difference is never negative, as PixelOffset does not go below PaletteOffset.
    const int64_t fitting = (PixelOffset() - PaletteOffset()) / BytesPerEntry();
    return static_cast<uint32_t>(std::min<int64_t>(PaletteEntries(), fitting));
}

BmpHeader Bmp_CheckHeader(CStream& stream)
{
    BmpHeader header;
    // A failed read or a wrong signature leaves the kind at NotBmp. The stream is not moved back,
    // so callers who need its position must save it.
    if (Succeeded(stream.ReadBytes(MutableBytesOf(header.file))) && header.file.bfType == kBmpSignature)
        header.kind = ReadInfoHeader(stream, header.info);
    return header;
}
