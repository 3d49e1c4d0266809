// Reads the boxes of a JP2 file (ISO/IEC 15444-1 I.5). OpenJPEG's own reader would apply the palette and reorder the
// channels, and knows few colour spaces.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/containers.h"

#include <optional>

namespace jpx
{

// Where a channel's samples come from.
struct ChannelSource
{
    static constexpr int32_t kNoLut = -1;

    int32_t component;
    int32_t lut;
};

enum class ChannelType : uint16_t
{
    Colour,
    Opacity,
    PremultipliedOpacity,
};

// Refers into the file's bytes, which must outlive it.
class Jp2Source
{
public:
    // Finds the header and the codestream; false when one is missing or the header is damaged.
    [[nodiscard]] bool ReadHeader(ByteSpan file);

    ByteSpan Codestream() const { return m_codestream; }

    std::optional<uint32_t> EnumeratedSpace() const { return m_enumeratedSpace; }
    ByteSpan IccProfile() const { return m_iccProfile; }

    uint32_t ColourCount() const;

    // The channel of that type which belongs to a colour, counted from 0.
    std::optional<ChannelSource> FindChannel(ChannelType type, uint32_t colour) const;

    uint32_t PaletteEntries() const { return m_paletteEntries; }
    uint32_t LutCount() const { return m_lutCount; }

    // From -0.5 to 0.5, in the middle of one of 255 steps, so that truncating gives back a stored byte.
    float LutValue(uint32_t lut, uint32_t entry) const { return m_palette[entry * m_lutCount + lut]; }

private:
    struct Definition
    {
        uint16_t channel;
        ChannelType type;
        uint16_t association; // a colour, from 1; 0 for all of them
    };

    bool ReadHeaderBox(ByteSpan content);
    bool ReadColour(ByteSpan content);
    bool ReadPalette(ByteSpan content);
    bool ReadComponentMap(ByteSpan content);
    bool ReadDefinitions(ByteSpan content);

    ByteSpan m_codestream;
    uint32_t m_components = 0;
    std::optional<uint32_t> m_enumeratedSpace;
    ByteSpan m_iccProfile;
    uint32_t m_paletteEntries = 0;
    uint32_t m_lutCount = 0;
    Vector<float> m_palette;
    Vector<ChannelSource> m_channels; // empty when each channel is the component of its number
    Vector<Definition> m_definitions;
};

} // namespace jpx
