/*
 * Converts between the 16 bytes of a JHDR chunk and a JngHeader, and between an alpha type and the
 * depth and method that the header stores for it. Reading is lenient: unknown precisions and alpha
 * depths fall back to a default, and the last two bytes are ignored. Writing produces sequential
 * JPEG without interlace.
 */
#include "imaging/formats/standard/jng/jng_header.h"

#include "foundation/byte_reader.h"
#include "foundation/byte_writer.h"
#include "imaging/formats/standard/coder_slots.h"

namespace
{

constexpr uint8_t kTypeBase = 8;
constexpr uint8_t kTypeColour = 2;
constexpr uint8_t kTypeAlpha = 4;
constexpr uint8_t kStrayColourAlphaType = 0x81; // found in files, though in no standard

constexpr uint8_t kMethodPng = 0;
constexpr uint8_t kMethodJpeg = 8;

// The order must stay that of the enumerators, since both conversions use the enumerator as the
// index.
constexpr uint8_t kAlphaDepths[] = {1, 2, 4, 8, 16, kJpegPrecision}; // by JngAlphaType

} // namespace

JngHeader JngHeader::Parse(ByteSpan data)
{
    ByteReader in(data, kFormatCorruptFile);
    // Braces evaluate their initialisers from left to right, so the width is read before the
    // height, as stored.
    JngHeader header{in.Be<uint32_t>(), in.Be<uint32_t>()};
    uint8_t type = in.Byte();
    if (type == kStrayColourAlphaType)
        type = kTypeBase | kTypeColour | kTypeAlpha;
    header.layout.format = DirectFormat(type & kTypeColour, type & kTypeAlpha);
    header.layout.precision = in.Byte() == kJpegHighPrecision ? kJpegHighPrecision : kJpegPrecision;
    in.Skip(1); // the colour's method is always JPEG
    header.progressive = in.Byte() != 0;
    header.alphaDepth = in.Byte();
    header.jpegAlpha = in.Byte() != kMethodPng;
    return header;
}

ResultCode JngHeader::Store(ByteBuffer& data) const
{
    ByteWriter out(data, kFormatOutOfMemory);
    out.Be<uint32_t>(width);
    out.Be<uint32_t>(height);
    // Gives 8 for grey, 10 for colour, 12 for grey with alpha and 14 for colour with alpha.
    out.Byte(kTypeBase | (IsTrueColour(layout.format) ? kTypeColour : 0) | (HasAlpha(layout.format) ? kTypeAlpha : 0));
    out.Byte(layout.precision);
    out.Byte(kMethodJpeg);
    out.Byte(0); // sequential
    out.Byte(alphaDepth);
    out.Byte(jpegAlpha ? kMethodJpeg : kMethodPng);
    out.Zeros(2); // the alpha's filter method, and no interlace
    return out.Status();
}

JngAlphaType JngHeader::AlphaType() const
{
    if (jpegAlpha)
        return JngAlphaType::Jpeg;
    // The first match counts: a depth of 4 is found at index 2 and gives Png4.
    const uint8_t* depth = std::ranges::find(kAlphaDepths, alphaDepth);
    return depth == std::end(kAlphaDepths) ? JngAlphaType::Png1 : static_cast<JngAlphaType>(depth - kAlphaDepths);
}

void JngHeader::SetAlphaType(JngAlphaType type)
{
    alphaDepth = kAlphaDepths[ToUnderlying(type)];
    jpegAlpha = type == JngAlphaType::Jpeg;
}
