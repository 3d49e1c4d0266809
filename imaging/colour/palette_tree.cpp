#include "imaging/colour/palette_tree.h"

#include "imaging/results.h"

ResultCode CPaletteTree::PaletteTree_Build(const Palette& palette, uint32_t count)
{
    if (count > kPaletteSize)
        return kImgInternalError;
    m_palette = &palette;
    // An entry pushes the leaf in its way down at most once a level, and then takes a leaf of its own.
    if (!m_nodes.Begin(count * (kCubeLevels + 1)))
        return kImgOutOfMemory;
    m_nodes.Root().entry = 0;
    for (uint32_t entry = 1; entry < count; ++entry)
    {
        if (!PaletteTree_Insert(static_cast<int16_t>(entry)))
            return kImgOutOfMemory;
    }
    return m_search.Begin(m_nodes.Nodes(), palette) ? kOk : kImgOutOfMemory;
}

// A leaf in the way is pushed down until the two colours part, which different colours do within eight levels.
bool CPaletteTree::PaletteTree_Insert(int16_t entry)
{
    const RgbQuad colour = (*m_palette)[entry];
    for (NodeIndex place = kNoNode;;)
    {
        Node& node = m_nodes[place];
        if (node.entry != Node::kNoEntry)
        {
            if (SameColour((*m_palette)[node.entry], colour))
                return true;
            if (!AddLeaf(node, node.entry))
                return false;
            node.entry = Node::kNoEntry;
        }
        place = node.children[node.OctantOf(colour)];
        if (place == kNoNode)
            return AddLeaf(node, entry);
    }
}

bool CPaletteTree::AddLeaf(Node& parent, int16_t entry)
{
    const NodeIndex place = m_nodes.New();
    if (place == kNoNode)
        return false;
    Node& leaf = m_nodes[place];
    leaf.entry = entry;
    parent.Adopt(leaf, place, parent.OctantOf((*m_palette)[entry]));
    return true;
}
