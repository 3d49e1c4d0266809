/*
 * Turns page rows into the packed rows of a bitmap file in up to two stages. A table pairs each
 * image type and page format that can be stored with a packing function, which the caller looks up
 * once and then calls for each row. Rows of a run-length file then go through the encoder, which
 * compares packed bytes and not pixels.
 */
#include "imaging/formats/bmp/bmp_row_coding.h"

#include "foundation/checked.h"
#include "imaging/dib/dib_decoder.h"
#include "imaging/pixels/nibbles.h"

namespace
{

// A run's count is stored in one byte, which limits it to 255 pixels.
constexpr uint32_t kLongestRun = 255;

// Shorter stretches cannot be stored as they are: their counts are the escapes.
constexpr uint32_t kShortestStretch = 3;

template <PixelFormat Format>
void CopyRow(uint8_t* stored, const uint8_t* row, uint32_t width)
{
    std::memcpy(stored, row, static_cast<size_t>(PackedBytes(width, BitsPerPixel(Format))));
}

// Scaling rounds down: 128 in five bits is 128 * 31 / 255 = 15. A gray row gives its one byte to
// all three channels.
template <uint32_t GreenBits, PixelFormat Format>
void PackHighColour(uint8_t* stored, const uint8_t* row, uint32_t width)
{
    constexpr uint32_t kBits = 5;
    const auto scaled = [&](uint32_t channel, uint32_t bits) {
        return row[IsGray(Format) ? 0 : channel] * ((1u << bits) - 1) / UINT8_MAX;
    };
    for (; width != 0; --width, row += BytesPerPixel(Format), stored += sizeof(uint16_t))
    {
        // The first channel takes the lowest bits. White gives 0xFFFF with six green bits, and
        // 0x7FFF with five, where the top bit stays 0.
        const uint32_t pixel =
            scaled(0, kBits) | scaled(1, GreenBits) << kBits | scaled(2, kBits) << (kBits + GreenBits);
        StoreLe<uint16_t>(stored, static_cast<uint16_t>(pixel));
    }
}

// A fourth byte is the alpha, or 0 where the page has none.
template <uint32_t StoredBytes, PixelFormat Format>
void SpreadGray(uint8_t* stored, const uint8_t* row, uint32_t width)
{
    for (; width != 0; --width, row += BytesPerPixel(Format), stored += StoredBytes)
    {
        const uint8_t pixel[] = {row[0], row[0], row[0], HasAlpha(Format) ? row[1] : uint8_t{0}};
        std::memcpy(stored, pixel, StoredBytes);
    }
}

struct Packing
{
    ImageType type;
    PixelFormat format;
    BmpRowPacker pack;
};

using enum PixelFormat;

constexpr Packing kPackings[] = {
    {ImageType::BlackWhite, Mono, CopyRow<Mono>},
    {ImageType::Indexed1, Mono, CopyRow<Mono>},
    {ImageType::Indexed4, Indexed, PackNibbles},
    {ImageType::Indexed8, Indexed, CopyRow<Indexed>},
    {ImageType::Indexed8, Gray, CopyRow<Gray>},
    {ImageType::HighColour15, Gray, PackHighColour<5, Gray>},
    {ImageType::HighColour15, Bgr24, PackHighColour<5, Bgr24>},
    {ImageType::HighColour16, Gray, PackHighColour<6, Gray>},
    {ImageType::HighColour16, Bgr24, PackHighColour<6, Bgr24>},
    {ImageType::Rgb8, Gray, SpreadGray<3, Gray>},
    {ImageType::Rgb8, Bgr24, CopyRow<Bgr24>},
    {ImageType::Rgba8, Gray, SpreadGray<4, Gray>},
    {ImageType::Rgba8, GrayAlpha, SpreadGray<4, GrayAlpha>},
    {ImageType::Rgba8, Bgra32, CopyRow<Bgra32>},
};

// The bytes at the start that equal the first.
size_t RunLength(ByteSpan bytes)
{
    // 7 7 7 9 gives 3.
    return std::ranges::find_if(bytes, [&](uint8_t byte) { return byte != bytes[0]; }) - bytes.begin();
}

// The bytes before the first run of two.
size_t StretchLength(ByteSpan bytes)
{
    // 1 2 3 3 gives 2. Without any equal neighbours the answer is the whole length.
    return std::ranges::adjacent_find(bytes) - bytes.begin();
}

} // namespace

BmpRowPacker SelectBmpRowPacker(ImageType type, PixelFormat format)
{
    for (const Packing& packing : kPackings)
    {
        if (packing.type == type && packing.format == format)
            return packing.pack;
    }
    return nullptr;
}

// `packed` must hold just the row's `width` pixels without stride padding, as further bytes would
// get a count of 0, which is an escape. In RLE8 the row 1 2 3 3 3 becomes the runs (1,1) (1,2)
// (3,3) and then (0,0).
void EncodeBmpRuns(ByteSpan packed, uint32_t width, uint32_t bitCount, ByteWriter& out)
{
    const uint32_t pixelsPerByte = 8 / bitCount;
    // For RLE4 this is 127 bytes or 254 pixels, since a run is counted in whole bytes.
    const uint32_t longestRun = kLongestRun / pixelsPerByte;
    // An even limit spares a full stretch its padding byte: 254 bytes for RLE8, 126 for RLE4.
    const uint32_t longestStretch = longestRun / 2 * 2;
    while (!packed.empty())
    {
        const ByteSpan ahead = packed.first(std::min<size_t>(packed.size(), longestRun));
        const size_t stretch = std::min<size_t>(StretchLength(ahead), longestStretch);
        const bool asRun = stretch < kShortestStretch;
        const size_t bytes = asRun ? RunLength(ahead) : stretch;

        // The last byte of an odd RLE4 row holds only one pixel.
        const auto pixels = static_cast<uint8_t>(std::min<size_t>(bytes * pixelsPerByte, width));
        // A run is its count and then the repeated byte; a stretch is a 0, its count and then its
        // bytes.
        out.Byte(asRun ? pixels : 0);
        out.Byte(asRun ? packed[0] : pixels);
        if (!asRun)
        {
            out.Bytes(packed.first(bytes));
            // Stretches are padded to an even number of bytes, and the padding is not counted in
            // pixels.
            out.Zeros(bytes % 2);
        }
        packed = packed.subspan(bytes);
        width -= pixels;
    }
    out.Byte(0);
    out.Byte(ToUnderlying(RleEscape::EndOfLine));
}
