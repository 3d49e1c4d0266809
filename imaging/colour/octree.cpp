#include "imaging/colour/octree.h"

#include "imaging/pixels/rows.h"

#include <numeric>

namespace
{

constexpr uint32_t kLeastDepth = 2;

// Beyond this many nodes the deepest level is folded away.
constexpr uint32_t kMostNodes = 266817;

constexpr uint32_t kShortcutBits = 17;

constexpr uint32_t kHeaviest = UINT32_MAX - 1;

uint32_t SaturatingSum(uint32_t a, uint32_t b)
{
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{a} + b, kHeaviest));
}

// The bits that the colours of a leaf at this depth have in common, and the depth: never 0.
uint32_t LeafKey(RgbQuad colour, uint32_t depth)
{
    const uint32_t channelMask = 0xFF00 >> depth & 0xFF;
    return (std::bit_cast<uint32_t>(colour) & channelMask * 0x010101) | depth << 24;
}

} // namespace

bool COctreeQuantizer::Octree_Begin(uint32_t depth, uint64_t pixelCount)
{
    Octree_FreeBlocks();
    m_depth = depth >= kLeastDepth && depth <= kCubeLevels ? depth : kCubeLevels;
    m_rootShift = 32 - std::min<uint32_t>(std::bit_width(pixelCount), 32);
    return m_shortcuts.Resize(1 << kShortcutBits);
}

void COctreeQuantizer::Octree_FreeBlocks()
{
    m_nodes.Free();
    m_shortcuts.Free();
    m_root = {};
    m_nodeCount = 1;
    m_colourCount = 0;
    m_folded = false;
}

COctreeQuantizer::Node* COctreeQuantizer::Descend(RgbQuad colour)
{
    Node* node = &m_root;
    while (node->level < m_depth)
    {
        const uint32_t octant = node->OctantOf(colour);
        if (!node->children[octant])
        {
            Node* child = m_nodes.New();
            if (!child)
                return nullptr;
            node->Adopt(*child, octant);
            ++m_nodeCount;
            m_colourCount += child->level == m_depth;
        }
        node = node->children[octant];
    }
    return node;
}

inline COctreeQuantizer::Node* COctreeQuantizer::FindLeaf(RgbQuad colour)
{
    const uint32_t key = LeafKey(colour, m_depth);
    Node*& shortcut = m_shortcuts[HashColourBits(key, kShortcutBits)];
    if (!shortcut || shortcut->key != key) [[unlikely]]
    {
        shortcut = Descend(colour);
        if (shortcut)
            shortcut->key = key;
    }
    return shortcut;
}

inline void COctreeQuantizer::AddToLeaf(Node& leaf, RgbQuad colour, uint64_t count)
{
    leaf.weight += leaf.weight < kHeaviest;
    leaf.pixelCount += count;
    leaf.sums[0] += colour.blue * count;
    leaf.sums[1] += colour.green * count;
    leaf.sums[2] += colour.red * count;
}

inline bool COctreeQuantizer::Add(RgbQuad colour, uint64_t count)
{
    if (m_nodeCount > kMostNodes)
    {
        Octree_ReduceDeepest(m_root);
        --m_depth;
    }
    Node* leaf = FindLeaf(colour);
    if (!leaf)
        return false;
    AddToLeaf(*leaf, colour, count);
    return true;
}

// Only a new node can change the tree's depth, so while the shortcuts know each leaf, the depth and the check of the
// count of nodes are settled once. Answers the first pixel whose leaf they do not know.
const uint8_t* COctreeQuantizer::AddKnownPixels(const uint8_t* pixels, const uint8_t* end, uint32_t step)
{
    if (m_nodeCount > kMostNodes)
        return pixels;
    const uint32_t depth = m_depth;
    Node* const* const shortcuts = m_shortcuts.Data();
    for (; pixels != end; pixels += step)
    {
        const RgbQuad colour = ColourOfPixel(pixels);
        const uint32_t key = LeafKey(colour, depth);
        Node* const leaf = shortcuts[HashColourBits(key, kShortcutBits)];
        if (!leaf || leaf->key != key) [[unlikely]]
            break;
        AddToLeaf(*leaf, colour, 1);
    }
    return pixels;
}

bool COctreeQuantizer::Octree_AddPixels(const uint8_t* pixels, uint32_t count, uint32_t step)
{
    const uint8_t* const end = pixels + size_t{count} * step;
    while (pixels != end)
    {
        if (!Add(ColourOfPixel(pixels), 1))
            return false;
        pixels = AddKnownPixels(pixels + step, end, step);
    }
    return true;
}

bool COctreeQuantizer::Octree_AddColor(RgbQuad colour, uint64_t count)
{
    return Add(colour, count);
}

void COctreeQuantizer::Fold(Node& parent, uint32_t octant)
{
    const Node& node = *parent.children[octant];
    parent.pixelCount += node.pixelCount;
    for (size_t channel = 0; channel < node.sums.size(); ++channel)
        parent.sums[channel] += node.sums[channel];
    parent.Disown(octant);
    --m_nodeCount;
    m_folded = true;
}

void COctreeQuantizer::Octree_ReduceDeepest(Node& node)
{
    node.ForEachChild([&](Node& child, uint32_t octant) {
        Octree_ReduceDeepest(child);
        if (child.level != m_depth)
            return;
        node.weight = SaturatingSum(node.weight, child.weight);
        Fold(node, octant);
    });
}

// Summing once here is much cheaper than touching every level for every pixel. Answers the additions below the node.
uint64_t COctreeQuantizer::SettleWeights(Node& node)
{
    uint64_t additions = node.weight;
    node.ForEachChild([&](Node& child, uint32_t) { additions += SettleWeights(child); });
    const uint32_t shift = m_rootShift - std::min<uint32_t>(m_rootShift, node.level);
    node.weight = static_cast<uint32_t>(std::min<uint64_t>(additions << shift, kHeaviest));
    return additions;
}

uint32_t COctreeQuantizer::ColoursAfterPass(const Node& node, uint32_t threshold)
{
    uint32_t below = 0;
    bool holdsPixels = node.pixelCount != 0;
    node.ForEachChild([&](const Node& child, uint32_t) {
        if (child.weight <= threshold)
            holdsPixels = true;
        else
            below += ColoursAfterPass(child, threshold);
    });
    return below + holdsPixels;
}

// No child outweighs its parent, so a node is folded only after all below it. The root is never folded.
void COctreeQuantizer::Octree_ReducePass(Node& node, uint32_t threshold)
{
    node.ForEachChild([&](Node& child, uint32_t octant) {
        Octree_ReducePass(child, threshold);
        if (child.weight <= threshold)
            Fold(node, octant);
    });
}

// Folding ever heavier nodes never adds a colour, so the weight at which to stop can be found by halving.
ResultCode COctreeQuantizer::Octree_Reduce(uint32_t limit, ProgressRecord& record)
{
    limit = std::clamp(limit, 1u, kPaletteSize);
    const uint32_t excess = m_colourCount - std::min(m_colourCount, limit);
    ScopedProgress progress(record, std::max(excess, 1u), 1);
    if (excess == 0)
        return progress.StepOrAbort();

    SettleWeights(m_root);
    uint32_t tooLight = 0;
    uint32_t enough = kHeaviest;
    while (enough - tooLight > 1)
    {
        const uint32_t threshold = std::midpoint(tooLight, enough);
        const uint32_t colours = ColoursAfterPass(m_root, threshold);
        (colours > limit ? tooLight : enough) = threshold;

        const uint32_t left = std::clamp(colours, limit, m_colourCount);
        if (colours > limit)
            RETURN_IF_FAILED(progress.StepOrAbort(std::exchange(m_colourCount, left) - left));
    }
    Octree_ReducePass(m_root, enough);
    return progress.StepOrAbort(m_colourCount - limit);
}

void COctreeQuantizer::Extract(Node& node, Palette& palette)
{
    node.ForEachChild([&](Node& child, uint32_t) { Extract(child, palette); });
    if (node.pixelCount == 0 || m_colourCount == kPaletteSize)
        return;
    const auto mean = [&](size_t channel) {
        return static_cast<uint8_t>((node.sums[channel] + node.pixelCount / 2) / node.pixelCount);
    };
    node.entry = static_cast<int16_t>(m_colourCount);
    palette[m_colourCount++] = {mean(0), mean(1), mean(2), kOpaque};
}

uint32_t COctreeQuantizer::Octree_ExtractPalette(Palette& palette)
{
    m_colourCount = 0;
    Extract(m_root, palette);
    return m_search.Begin(m_root, palette) ? m_colourCount : 0;
}
