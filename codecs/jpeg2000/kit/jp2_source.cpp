/*
 * Collects from a JP2 file's boxes what is needed to interpret the codestream's components: colour
 * space, palette, channel map and channel definitions. ReadHeader() walks the outer boxes and
 * passes the first header box to ReadHeaderBox(), which hands the boxes inside to their readers
 * and skips unknown types. ColourCount() and FindChannel() combine the results afterwards, so the
 * boxes may come in any order within the header. The codestream and the colour profile remain
 * views into the file's bytes.
 */
#include "codecs/jpeg2000/kit/jp2_source.h"

#include "codecs/codec_results.h"
#include "codecs/jpeg2000/kit/colour_kind.h"
#include "codecs/jpeg2000/syntax.h"
#include "foundation/checked.h"

#include <utility>

using namespace jp2;

namespace jpx
{
namespace
{

// These two association values name no single colour; the others count colours from 1.
constexpr uint16_t kAllColours = 0;
constexpr uint16_t kNoColour = UINT16_MAX;

struct Box
{
    uint32_t type;
    ByteSpan content;
};

// A box that claims more than there is gets what there is, so that a truncated codestream can be decoded.
std::optional<Box> NextBox(ByteReader& in)
{
    const BoxHeader header = ReadBoxHeader(in);
    // A failed header read also ends the walk at the end of the input. A length shorter than its
    // own header would wrap around in the subtraction below.
    if (Failed(in.Status()) || (!header.runsToEnd && header.length < header.headerLength))
        return std::nullopt;
    const uint64_t length = header.runsToEnd ? UINT64_MAX : header.length - header.headerLength;
    return Box{header.type, in.Bytes(std::min<uint64_t>(length, in.Remaining()))};
}

float ReadLutValue(ByteReader& in, uint8_t depthByte)
{
    constexpr uint8_t kSignedBit = 0x80;
    constexpr uint32_t kMaxBits = 38;

    // The low seven bits hold the depth less one and the top bit the sign: 0x07 means 8 unsigned
    // bits, 0x87 means 8 signed bits.
    const uint32_t bits = std::min((depthByte & ~kSignedBit) + 1u, kMaxBits);
    uint64_t value = 0;
    for (const uint8_t byte : in.Bytes(DivideRoundingUp(bits, 8)))
        value = value << 8 | byte;
    // Moves signed values up by half the range, with the carry masked off below: a signed 8-bit
    // -128 is read as 128 and becomes 0.
    if (depthByte & kSignedBit)
        value += uint64_t{1} << (bits - 1);

    const uint64_t highest = (uint64_t{1} << bits) - 1;
    // Scales to 0 to 255, rounding to the nearest: a 4-bit 9 gives (9 * 255 + 7) / 15 = 153. The
    // limit on the bits keeps the product within 64 bits.
    const uint64_t level = ((value & highest) * UINT8_MAX + highest / 2) / highest;
    // Level 255 would land above 1 with its half step, so it is capped and ends at exactly 0.5.
    return std::min((static_cast<float>(level) + 0.5f) / UINT8_MAX, 1.0f) - 0.5f;
}

// 0 when the profile does not say.
uint32_t ColoursOfProfile(ByteSpan profile)
{
    // An ICC profile's header names its data colour space at this offset.
    constexpr size_t kDataSpaceOffset = 16;

    ByteReader in(profile, kCodecInvalidFormat);
    in.Skip(kDataSpaceOffset);
    switch (in.Be<uint32_t>())
    {
    case FourCcBe("GRAY"):
        return 1;
    case FourCcBe("RGB "):
        return 3;
    case FourCcBe("CMYK"):
        return 4;
    default:
        return 0;
    }
}

} // namespace

bool Jp2Source::ReadHeader(ByteSpan file)
{
    bool haveHeader = false;
    ByteReader in(file, kCodecInvalidFormat);
    while (const std::optional<Box> box = NextBox(in))
    {
        // The walk ends at the codestream, so the header box has to come before it.
        if (box->type == kCodestreamBox)
        {
            m_codestream = box->content;
            return haveHeader;
        }
        // The exchange marks the header as seen, so later header boxes are ignored. It must follow
        // the type test, or any box would count as the header.
        if (box->type == kHeaderBox && !std::exchange(haveHeader, true) && !ReadHeaderBox(box->content))
            return false;
    }
    return false;
}

bool Jp2Source::ReadHeaderBox(ByteSpan content)
{
    constexpr uint32_t kHeightAndWidth = 8;

    ByteReader in(content, kCodecInvalidFormat);
    while (const std::optional<Box> box = NextBox(in))
    {
        if (box->type == kImageHeaderBox)
        {
            ByteReader fields(box->content, kCodecInvalidFormat);
            // The size is not needed, as the image's geometry is taken from the codestream.
            fields.Skip(kHeightAndWidth);
            m_components = fields.Be<uint16_t>();
        }
        else if ((box->type == kColourBox && !ReadColour(box->content)) ||
                 (box->type == kPaletteBox && !ReadPalette(box->content)) ||
                 (box->type == kComponentMapBox && !ReadComponentMap(box->content)) ||
                 (box->type == kChannelDefinitionBox && !ReadDefinitions(box->content)))
            return false;
    }
    // Fails when the image header box is absent or declares no components.
    return m_components != 0;
}

// The first description that is understood counts.
bool Jp2Source::ReadColour(ByteSpan content)
{
    if (m_enumeratedSpace || !m_iccProfile.empty())
        return true;
    ByteReader in(content, kCodecInvalidFormat);
    // An unknown method leaves both members unset, which gives the next colour box its chance.
    const ColourMethod method = ReadColourMethod(in);
    if (method == ColourMethod::Enumerated)
        m_enumeratedSpace = in.Be<uint32_t>();
    else if (method == ColourMethod::RestrictedProfile || method == ColourMethod::AnyProfile)
        m_iccProfile = in.Rest();
    return Succeeded(in.Status());
}

bool Jp2Source::ReadPalette(ByteSpan content)
{
    constexpr uint32_t kMaxEntries = 1024;

    ByteReader in(content, kCodecInvalidFormat);
    m_paletteEntries = in.Be<uint16_t>();
    m_lutCount = in.Byte();
    const ByteSpan depths = in.Bytes(m_lutCount);
    // Without look-up tables there are no depths, and the index below would divide by zero.
    if (depths.empty() || m_paletteEntries > kMaxEntries)
        return false;
    m_palette.resize(m_paletteEntries * m_lutCount);
    // Values are stored entry by entry, as LutValue() expects: with three tables, value 7 belongs
    // to entry 2, table 1.
    for (size_t i = 0; i < m_palette.size(); ++i)
        m_palette[i] = ReadLutValue(in, depths[i % m_lutCount]);
    return Succeeded(in.Status());
}

bool Jp2Source::ReadComponentMap(ByteSpan content)
{
    m_channels.clear();
    ByteReader in(content, kCodecInvalidFormat);
    while (!in.AtEnd())
    {
        const int32_t component = in.Be<uint16_t>();
        const bool throughPalette = in.Byte() != 0;
        const int32_t lut = in.Byte();
        // The position in this list is the channel's number, to which the definitions refer. A
        // table number is dropped when the component is used directly.
        m_channels.push_back({component, throughPalette ? lut : ChannelSource::kNoLut});
    }
    return Succeeded(in.Status());
}

bool Jp2Source::ReadDefinitions(ByteSpan content)
{
    ByteReader in(content, kCodecInvalidFormat);
    m_definitions.resize(in.Be<uint16_t>());
    // The braces matter: they guarantee that the three reads run from left to right.
    for (Definition& definition : m_definitions)
        definition = {in.Be<uint16_t>(), ChannelType{in.Be<uint16_t>()}, in.Be<uint16_t>()};
    return Succeeded(in.Status());
}

uint32_t Jp2Source::ColourCount() const
{
    const uint32_t channels = m_channels.empty() ? m_components : static_cast<uint32_t>(m_channels.size());
    uint32_t colours = 0;
    // The highest colour that a definition names gives the count, so colours 1, 2 and 3 with an
    // opacity channel make 3.
    for (const Definition& definition : m_definitions)
    {
        if (definition.type == ChannelType::Colour && definition.association != kNoColour)
            colours = std::max<uint32_t>(colours, definition.association);
    }
    if (colours == 0)
        colours = m_enumeratedSpace ? DescribeColourSpace(*m_enumeratedSpace).colours : ColoursOfProfile(m_iccProfile);
    // When nothing tells the count, every channel is a colour. Otherwise it is capped: a CMYK
    // profile over three channels gives 3.
    return colours != 0 ? std::min(colours, channels) : channels;
}

std::optional<ChannelSource> Jp2Source::FindChannel(ChannelType type, uint32_t colour) const
{
    for (const Definition& definition : m_definitions)
    {
        // Colours count from 0 here but from 1 in the file, so colour 0 matches association 1.
        if (definition.type != type || (definition.association != kAllColours && definition.association != colour + 1))
            continue;
        if (m_channels.empty())
            return ChannelSource{definition.channel, ChannelSource::kNoLut};
        // A definition that points past the channel map is passed over, and the search goes on.
        if (definition.channel < m_channels.size())
            return m_channels[definition.channel];
    }
    return std::nullopt;
}

} // namespace jpx
