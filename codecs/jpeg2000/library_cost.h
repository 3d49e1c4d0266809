// What OpenJPEG builds for a picture before it decodes a sample of it, foretold from the codestream's main header: the
// coding parameters it keeps for every tile that the header declares, and the code-blocks, precincts and tag trees of
// the tile it decodes. A tile decoded in bands of rows keeps those of the whole tile, and a single tile declared
// millions of rows long would have them for every row, so they are weighed before the library is called.
#pragma once

#include "codecs/jpeg2000/header_probe.h"
#include "codecs/jpeg2000/syntax.h"
#include "foundation/memory/array.h"

#include <optional>

// What the library keeps for the parameters of `tiles` declared tiles of that many components from the moment it reads
// the main header.
uint64_t Jp2DeclaredTileBytes(uint64_t tiles, uint32_t components);

class Jp2MainHeader
{
public:
    // Reads the main header of the codestream, which for a JP2 file is its first codestream box, from the start of the
    // source. Only the image and tile sizes and the coding styles are kept; a header cut short gives what it has. Null
    // when the codestream has no SIZ before its first tile-part, or a coding style that its components cannot have.
    static std::optional<Jp2MainHeader> Read(Jp2ByteSource& source, bool isCodestream);

    uint64_t Tiles() const { return m_grid.Tiles(); }
    uint32_t Components() const { return m_components.Count(); }
    uint32_t Height() const { return m_grid.imageBottom - m_grid.imageTop; }

    // The samples of all components in a row of the image.
    uint64_t SamplesPerRow() const;

    uint64_t DeclaredTileBytes() const { return Jp2DeclaredTileBytes(Tiles(), Components()); }

    // What the library builds for the tile of the most code-blocks before it decodes any of it, and holds while it
    // decodes that tile, whole or in `areas` areas: each area read again adds to every code-block's list of data
    // chunks, a chunk for each layer.
    uint64_t TileStructureBytes(uint64_t areas = 1) const;

    // What the decoded code-blocks hold that an area of `rows` rows across the whole of that tile cuts, at every
    // resolution: the library decodes them whole and keeps them until the next area.
    uint64_t CutBlockBytes(uint32_t rows) const;

private:
    static constexpr uint32_t kMostResolutions = 33;

    // A component's coding style, from COD or its own COC.
    struct Coding
    {
        uint32_t resolutions = 1;
        uint32_t blockWidthBits = 6;
        uint32_t blockHeightBits = 6;
        uint8_t precinctBits[kMostResolutions] = {}; // PPx in the low nibble, PPy in the high one
        bool precinctsGiven = false;

        bool operator==(const Coding&) const = default;
    };

    struct Component
    {
        uint32_t stepAcross = 1; // XRsiz
        uint32_t stepDown = 1;
        Coding coding;
        bool ownCoding = false; // from a COC, which COD does not replace

        bool SameLayout(const Component& other) const
        {
            return stepAcross == other.stepAcross && stepDown == other.stepDown && coding == other.coding;
        }
    };

    bool ReadSiz(ByteSpan segment);
    bool ReadCod(ByteSpan segment);
    bool ReadCoc(ByteSpan segment);
    uint64_t StructureBytes(uint32_t tileAcross, uint32_t tileDown, uint64_t chunks) const;

    // Calls `visit` (component, resolution, band columns, band rows) for every band of every resolution of the tile.
    template <class Visit>
    void ForEachBand(uint32_t tileAcross, uint32_t tileDown, Visit visit) const;
    template <class Visit>
    void ForEachBandOf(const Component& component, uint32_t tileAcross, uint32_t tileDown, Visit visit) const;

    jp2::TileGrid m_grid;
    uint32_t m_layers = 1;
    CArray<Component> m_components;
};
