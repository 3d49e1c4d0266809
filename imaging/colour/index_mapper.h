// The part of a conversion that has a Mono or Indexed destination: it settles the palette, and gives each pixel its
// index.
#pragma once

#include "imaging/colour/error_diffuser.h"
#include "imaging/colour/exact_colour_map.h"
#include "imaging/colour/octree.h"
#include "imaging/colour/palette_tree.h"
#include "imaging/page_info.h"
#include "imaging/page_ops.h"

class CIndexMapper : public CMemObject
{
public:
    // The destination's colour count is the most that an optimal palette may have.
    CIndexMapper(const PageInfo& source, PageInfo& destination, PaletteMode mode, bool dither)
        : m_source(source), m_destination(destination), m_mode(mode), m_dither(dither)
    {
    }

    // The progress reports that Prepare begins and ends.
    uint32_t PassCount() const;

    ResultCode Prepare(ProgressRecord& progress);

    // Writes one byte for each pixel. Rows come in order.
    void MapRow(uint32_t y, const uint8_t* source, uint8_t* indices);

private:
    enum class Method
    {
        ByteMap, // m_map has the index for each value of a source pixel
        Exact,
        Nearest,
        Diffusion,
    };

    using Histogram = std::array<uint64_t, kPaletteSize>;

    uint32_t ColourLimit() const;
    void PrepareForMono();
    ResultCode CountValues(Histogram& histogram, ProgressRecord& progress) const;
    void KeepUsedEntries(const Histogram& histogram);
    ResultCode QuantizeEntries(const Histogram& histogram);
    ResultCode QuantizePixels(ProgressRecord& progress);
    ResultCode TakeOctreePalette(ProgressRecord& progress);
    bool BuildExactMap();
    ResultCode PrepareSearch();
    uint8_t FindNearest(RgbQuad colour);
    RgbQuad NearestEntry(RgbQuad colour);

    template <typename ColourAt>
    void MapColours(uint32_t y, uint8_t* indices, ColourAt colourAt);

    const PageInfo& m_source;
    PageInfo& m_destination;
    PaletteMode m_mode;
    bool m_dither;

    Method m_method = Method::ByteMap;
    IndexMap m_map{};
    COctreeQuantizer m_octree; // searched for an optimal palette
    CPaletteTree m_tree;       // searched for a given one
    Owned<CExactColorMap> m_exact;
    CErrorDiffuser m_diffuser;
};
