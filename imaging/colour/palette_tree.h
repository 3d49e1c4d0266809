// A search tree over a palette that is given.
#pragma once

#include "imaging/colour/colour_cube.h"

class CPaletteTree
{
public:
    // The palette must outlive the searches.
    ResultCode PaletteTree_Build(const Palette& palette, uint32_t count);
    uint8_t PaletteTree_FindNearest(RgbQuad colour) { return m_search.FindNearest(colour); }
    RgbQuad NearestEntry(RgbQuad colour) { return m_search.FindNearestEntry(colour); } // its index as reserved byte

private:
    struct Node : CubeNode<Node>
    {
    };

    bool PaletteTree_Insert(int16_t entry);
    bool AddLeaf(Node& parent, int16_t entry);

    const Palette* m_palette = nullptr;
    CNodePool<Node> m_nodes;
    CCubeSearch<Node> m_search;
};
