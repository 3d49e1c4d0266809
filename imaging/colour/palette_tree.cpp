#include "imaging/colour/palette_tree.h"

#include "imaging/results.h"

ResultCode CPaletteTree::PaletteTree_Build(const Palette& palette, uint32_t count)
{
    if (count > kPaletteSize)
        return kImgInternalError;
    m_palette = &palette;
    m_nodes.Free();
    m_root = {};
    m_root.entry = 0;
    for (uint32_t entry = 1; entry < count; ++entry)
    {
        if (!PaletteTree_Insert(static_cast<int16_t>(entry)))
            return kImgOutOfMemory;
    }
    return m_search.Begin(m_root, palette) ? kOk : kImgOutOfMemory;
}

// A leaf in the way is pushed down until the two colours part, which different colours do within eight levels.
bool CPaletteTree::PaletteTree_Insert(int16_t entry)
{
    const RgbQuad colour = (*m_palette)[entry];
    for (Node* node = &m_root;;)
    {
        if (node->entry != Node::kNoEntry)
        {
            if (SameColour((*m_palette)[node->entry], colour))
                return true;
            if (!AddLeaf(*node, node->entry))
                return false;
            node->entry = Node::kNoEntry;
        }
        Node* child = node->children[node->OctantOf(colour)];
        if (!child)
            return AddLeaf(*node, entry);
        node = child;
    }
}

bool CPaletteTree::AddLeaf(Node& parent, int16_t entry)
{
    Node* leaf = m_nodes.New();
    if (!leaf)
        return false;
    leaf->entry = entry;
    parent.Adopt(*leaf, parent.OctantOf((*m_palette)[entry]));
    return true;
}
