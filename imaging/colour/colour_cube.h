// What the octree quantizer and the palette tree share: a cube of colours that is halved along each channel at every
// level, the pool that its nodes come from, and the search for a near palette entry.
#pragma once

#include "foundation/memory/owned.h"
#include "imaging/colour/palette.h"

#include <bit>
#include <utility>

inline constexpr uint32_t kCubeLevels = 8;

// `Node` derives from this.
template <typename Node>
struct CubeNode
{
    static constexpr int16_t kNoEntry = -1;
    static constexpr uint8_t kMiddle = 128;

    RgbQuad centre = GrayEntry(kMiddle);
    uint8_t level = 0;
    uint8_t childMask = 0;    // bit k stands for the child in octant k
    int16_t entry = kNoEntry; // the palette index that the node stands for
    std::array<Node*, 8> children{};

    uint32_t OctantOf(RgbQuad colour) const
    {
        return (colour.red >= centre.red) | (colour.green >= centre.green) << 1 | (colour.blue >= centre.blue) << 2;
    }

    void Adopt(Node& child, uint32_t octant)
    {
        const int offset = kMiddle >> (level + 1);
        const auto moved = [&](uint8_t channel, uint32_t bit) {
            return static_cast<uint8_t>(octant & bit ? channel + offset : channel - offset);
        };
        child.centre = {moved(centre.blue, 4), moved(centre.green, 2), moved(centre.red, 1)};
        child.level = level + 1;
        children[octant] = &child;
        childMask |= 1 << octant;
    }

    void Disown(uint32_t octant)
    {
        children[octant] = nullptr;
        childMask &= ~(1 << octant);
    }

    // In octant order. `visit` may disown the child that it is given.
    template <typename Visit>
    void ForEachChild(Visit visit) const
    {
        for (uint32_t mask = childMask; mask != 0; mask &= mask - 1)
        {
            const auto octant = static_cast<uint32_t>(std::countr_zero(mask));
            visit(*children[octant], octant);
        }
    }

    // Approximate: where the colour's own octant is occupied, its neighbours are not looked at.
    void FindNearest(RgbQuad colour, const Palette& palette, NearestEntry& nearest) const
    {
        const CubeNode* node = this;
        for (const Node* child; node->entry == kNoEntry && (child = node->children[node->OctantOf(colour)]);)
            node = child;

        if (const Node* child = node->children[node->OctantOf(colour)])
            child->FindNearest(colour, palette, nearest);
        else
            node->ForEachChild([&](const Node& other, uint32_t) { other.FindNearest(colour, palette, nearest); });
        if (node->entry != kNoEntry)
            nearest.Offer(node->entry, ColorDistance(colour, palette[node->entry]));
    }
};

// Hands out nodes from blocks, and frees them only all at once.
template <typename Node, uint32_t NodesPerBlock>
class CNodePool
{
public:
    CNodePool() = default;
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;
    ~CNodePool() { Free(); }

    // Null when memory is out.
    Node* New()
    {
        if (m_nodesLeft == 0)
        {
            Block* block = new Block;
            if (!block)
                return nullptr;
            block->previous = std::exchange(m_newest, block);
            m_nodesLeft = NodesPerBlock;
        }
        return &m_newest->nodes[NodesPerBlock - m_nodesLeft--];
    }

    void Free()
    {
        while (m_newest)
            delete std::exchange(m_newest, m_newest->previous);
        m_nodesLeft = 0;
    }

private:
    struct Block : CMemObject
    {
        Block* previous = nullptr;
        std::array<Node, NodesPerBlock> nodes;
    };

    Block* m_newest = nullptr;
    uint32_t m_nodesLeft = 0;
};
