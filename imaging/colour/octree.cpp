#include "imaging/colour/octree.h"

#include "imaging/colour/colour_bits.h"
#include "imaging/pixels/rows.h"

#include <numeric>
#include <xmmintrin.h>

namespace
{

constexpr uint32_t kLeastDepth = 2;

// The table of recent leaves has about one slot for each pixel, within these bounds.
constexpr uint32_t kFewestRecentBits = 8;
constexpr uint32_t kMostRecentBits = 18;

// So many pixels of at most 255 in each channel still fit the 16-bit sums of a recent leaf.
constexpr uint32_t kMostRecentPixels = 1 << 8;
static_assert(kMostRecentPixels * UINT8_MAX <= UINT16_MAX);
// A written-back leaf costs a read of its node, which 256 pixels bear easily.

// How many pixels ahead the slot of a pixel is fetched, so that its leaf is at hand when the pixel's turn comes.
constexpr uint32_t kPixelsAhead = 8;

constexpr uint32_t kHeaviest = UINT32_MAX - 1;

uint32_t SaturatingSum(uint32_t a, uint32_t b)
{
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{a} + b, kHeaviest));
}

// A level holds no more nodes than it has cubes or than there are colours to add, and no walk that makes nodes, at most
// one a level, begins while the tree holds more than the most. The root is not counted.
uint32_t MostNodes(uint32_t depth, uint64_t colourCount)
{
    uint64_t nodes = 0;
    for (uint32_t level = 1; level <= depth; ++level)
        nodes += std::min(uint64_t{1} << 3 * level, colourCount);
    return static_cast<uint32_t>(std::min<uint64_t>(nodes, COctreeQuantizer::kMostNodes + depth));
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
    m_recentBits = std::clamp<uint32_t>(std::bit_width(pixelCount), kFewestRecentBits, kMostRecentBits);
    if (!m_nodes.Begin(MostNodes(m_depth, pixelCount)) || !m_recent.Resize(1 << m_recentBits) ||
        !m_cellNodes.Resize(kCellCount))
        return false;
    // Written now, each page of the table is taken once. Were its first touch the read of a pixel's slot, it would be
    // mapped once for that and again for the first write.
    std::ranges::fill(m_recent, RecentLeaf{});
    return true;
}

void COctreeQuantizer::Octree_FreeBlocks()
{
    m_nodes.Free();
    m_recent.Free();
    m_cellNodes.Free();
    m_holdsRecent = false;
    m_nodeCount = 1;
    m_colourCount = 0;
    m_folded = false;
}

// Nodes of the cells' level are folded only once the tree is no deeper than that level, so until then a walk can
// start from the colour's cell, which spares it the reads of the levels above.
NodeIndex COctreeQuantizer::Descend(RgbQuad colour)
{
    NodeIndex* const cellNode = m_depth > kCellLevel && !m_cellNodes.IsEmpty() ? &m_cellNodes[CellOf(colour)] : nullptr;
    NodeIndex place = cellNode ? *cellNode : kNoNode;
    for (Node* node = &m_nodes[place]; node->level < m_depth; node = &m_nodes[place])
    {
        const uint32_t octant = node->OctantOf(colour);
        place = node->children[octant];
        if (place == kNoNode)
        {
            place = m_nodes.New();
            if (place == kNoNode)
                return kNoNode;
            Node& child = m_nodes[place];
            node->Adopt(child, place, octant);
            ++m_nodeCount;
            m_colourCount += child.level == m_depth;
            if (cellNode && child.level == kCellLevel)
                *cellNode = place;
        }
    }
    return place;
}

inline bool COctreeQuantizer::RecentLeaf::Add(RgbQuad colour)
{
    sums[0] = static_cast<uint16_t>(sums[0] + colour.blue);
    sums[1] = static_cast<uint16_t>(sums[1] + colour.green);
    sums[2] = static_cast<uint16_t>(sums[2] + colour.red);
    return ++pixels == kMostRecentPixels;
}

void COctreeQuantizer::RecentLeaf::WriteBack(Node& leaf)
{
    leaf.weight = SaturatingSum(leaf.weight, pixels);
    leaf.pixelCount += pixels;
    for (size_t channel = 0; channel < sums.size(); ++channel)
        leaf.sums[channel] += sums[channel];
    pixels = 0;
    sums = {};
}

// A leaf may be in either slot of its pair, and a new one takes the first, so that two leaves with the same hash can
// take turns without going back to the tree each time.
inline COctreeQuantizer::RecentLeaf* COctreeQuantizer::RecentPair(uint32_t key)
{
    return &m_recent[size_t{HashColourBits(key, m_recentBits - 1)} * 2];
}

inline COctreeQuantizer::RecentLeaf* COctreeQuantizer::FindRecent(uint32_t key)
{
    RecentLeaf* const pair = RecentPair(key);
    if (pair[0].key == key)
        return &pair[0];
    return pair[1].key == key ? &pair[1] : nullptr;
}

// Before the tree is read or folded, it takes what the recent leaves hold.
void COctreeQuantizer::ForgetRecentLeaves()
{
    if (!std::exchange(m_holdsRecent, false))
        return;
    for (RecentLeaf& slot : m_recent)
    {
        if (slot.leaf != kNoNode)
            WriteBack(slot);
        slot = {};
    }
}

void COctreeQuantizer::ReduceDeepestWhenFull()
{
    if (m_nodeCount <= kMostNodes)
        return;
    ForgetRecentLeaves();
    Octree_ReduceDeepest(m_nodes.Root());
    --m_depth;
}

bool COctreeQuantizer::AddPixel(RgbQuad colour)
{
    ReduceDeepestWhenFull();
    const uint32_t key = LeafKey(colour, m_depth);
    RecentLeaf* slot = FindRecent(key);
    if (!slot)
    {
        const NodeIndex leaf = Descend(colour);
        if (leaf == kNoNode)
            return false;
        RecentLeaf* const pair = RecentPair(key);
        if (pair[1].leaf != kNoNode)
            WriteBack(pair[1]);
        pair[1] = pair[0];
        pair[0] = {.leaf = leaf, .key = key};
        slot = &pair[0];
        m_holdsRecent = true;
    }
    if (slot->Add(colour)) [[unlikely]]
        WriteBack(*slot);
    return true;
}

// Only a new node can change the tree's depth, so while the recent leaves hold each pixel's, the depth and the check of
// the count of nodes are settled once. Answers the first pixel whose leaf they do not hold.
const uint8_t* COctreeQuantizer::AddRecentPixels(const uint8_t* pixels, const uint8_t* end, uint32_t step)
{
    if (m_nodeCount > kMostNodes)
        return pixels;
    const uint32_t depth = m_depth;
    const size_t ahead = size_t{kPixelsAhead} * step;
    for (; pixels != end; pixels += step)
    {
        if (static_cast<size_t>(end - pixels) > ahead)
        {
            const RecentLeaf* const later = RecentPair(LeafKey(ColourOfPixel(pixels + ahead), depth));
            _mm_prefetch(reinterpret_cast<const char*>(later), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(later + 1), _MM_HINT_T0);
        }
        const RgbQuad colour = ColourOfPixel(pixels);
        RecentLeaf* const slot = FindRecent(LeafKey(colour, depth));
        if (!slot) [[unlikely]]
            break;
        if (slot->Add(colour)) [[unlikely]]
            WriteBack(*slot);
    }
    return pixels;
}

bool COctreeQuantizer::Octree_AddPixels(const uint8_t* pixels, uint32_t count, uint32_t step)
{
    const uint8_t* const end = pixels + size_t{count} * step;
    while (pixels != end)
    {
        if (!AddPixel(ColourOfPixel(pixels)))
            return false;
        pixels = AddRecentPixels(pixels + step, end, step);
    }
    return true;
}

// Weighted colours are few, so each goes straight to its leaf.
bool COctreeQuantizer::Octree_AddColor(RgbQuad colour, uint64_t count)
{
    ReduceDeepestWhenFull();
    const NodeIndex place = Descend(colour);
    if (place == kNoNode)
        return false;
    Node& leaf = m_nodes[place];
    leaf.weight = SaturatingSum(leaf.weight, 1);
    leaf.pixelCount += count;
    leaf.sums[0] += colour.blue * count;
    leaf.sums[1] += colour.green * count;
    leaf.sums[2] += colour.red * count;
    return true;
}

void COctreeQuantizer::Fold(Node& parent, uint32_t octant)
{
    const NodeIndex place = parent.children[octant];
    const Node& node = m_nodes[place];
    parent.pixelCount += node.pixelCount;
    for (size_t channel = 0; channel < node.sums.size(); ++channel)
        parent.sums[channel] += node.sums[channel];
    parent.Disown(octant);
    m_nodes.GiveBack(place);
    --m_nodeCount;
    m_folded = true;
}

void COctreeQuantizer::Octree_ReduceDeepest(Node& node)
{
    node.ForEachChild(m_nodes, [&](Node& child, uint32_t octant) {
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
    node.ForEachChild(m_nodes, [&](Node& child, uint32_t) { additions += SettleWeights(child); });
    const uint32_t shift = m_rootShift - std::min<uint32_t>(m_rootShift, node.level);
    node.weight = static_cast<uint32_t>(std::min<uint64_t>(additions << shift, kHeaviest));
    return additions;
}

uint32_t COctreeQuantizer::ColoursAfterPass(const Node& node, uint32_t threshold) const
{
    uint32_t below = 0;
    bool holdsPixels = node.pixelCount != 0;
    node.ForEachChild(m_nodes, [&](const Node& child, uint32_t) {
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
    node.ForEachChild(m_nodes, [&](Node& child, uint32_t octant) {
        Octree_ReducePass(child, threshold);
        if (child.weight <= threshold)
            Fold(node, octant);
    });
}

// Folding ever heavier nodes never adds a colour, so the weight at which to stop can be found by halving.
ResultCode COctreeQuantizer::Octree_Reduce(uint32_t limit, ProgressRecord& record)
{
    ForgetRecentLeaves();
    m_cellNodes.Free(); // the reduction folds nodes at any level
    limit = std::clamp(limit, 1u, kPaletteSize);
    const uint32_t excess = m_colourCount - std::min(m_colourCount, limit);
    ScopedProgress progress(record, std::max(excess, 1u), 1);
    if (excess == 0)
        return progress.StepOrAbort();

    SettleWeights(m_nodes.Root());
    uint32_t tooLight = 0;
    uint32_t enough = kHeaviest;
    while (enough - tooLight > 1)
    {
        const uint32_t threshold = std::midpoint(tooLight, enough);
        const uint32_t colours = ColoursAfterPass(m_nodes.Root(), threshold);
        (colours > limit ? tooLight : enough) = threshold;

        const uint32_t left = std::clamp(colours, limit, m_colourCount);
        if (colours > limit)
            RETURN_IF_FAILED(progress.StepOrAbort(std::exchange(m_colourCount, left) - left));
    }
    Octree_ReducePass(m_nodes.Root(), enough);
    return progress.StepOrAbort(m_colourCount - limit);
}

void COctreeQuantizer::Extract(Node& node, Palette& palette)
{
    node.ForEachChild(m_nodes, [&](Node& child, uint32_t) { Extract(child, palette); });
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
    ForgetRecentLeaves();
    m_colourCount = 0;
    Extract(m_nodes.Root(), palette);
    return m_search.Begin(m_nodes.Nodes(), palette) ? m_colourCount : 0;
}
