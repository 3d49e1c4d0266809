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

// Where the channels lie in a colour's word, blue lowest, and a byte's value repeated in each of them.
constexpr uint32_t kGreenShift = 8;
constexpr uint32_t kRedShift = 16;
constexpr uint32_t kChannelMask = UINT8_MAX;
constexpr uint32_t kEveryChannel = 0x010101;

// The bits of each word of the tables of known cubes.
constexpr uint32_t kCubesPerWord = 32;

// A cube's pending pixels are kept in one word: the count in the top 16 bits, and below it, 16 bits for each of red,
// green and blue, the sums of the bits that its pixels have below the cube's corner.
constexpr uint32_t kCubePixelsShift = 48;
constexpr uint32_t kCubeChannelBits = 16;
constexpr uint64_t kCubeChannelMask = (uint64_t{1} << kCubeChannelBits) - 1;

// The bits of a channel below a cube of this level.
constexpr uint32_t LowBitsMask(uint32_t level)
{
    return (1u << (kCubeLevels - level)) - 1;
}

// So many pixels fit the count and the sums of a cube of this level.
constexpr uint32_t MostCubePixels(uint32_t level)
{
    return static_cast<uint32_t>(kCubeChannelMask / std::max(LowBitsMask(level), 1u));
}

// Each bit of a channel's value, moved to every third place.
constexpr std::array<uint32_t, 256> kSpreadBits = [] {
    std::array<uint32_t, 256> spread{};
    for (uint32_t value = 0; value < spread.size(); ++value)
    {
        for (uint32_t bit = 0; bit < kCubeLevels; ++bit)
            spread[value] |= (value >> bit & 1) << 3 * bit;
    }
    return spread;
}();

// The first `level` bits of each channel, interleaved level by level, red's highest: a place for every cube of that
// level. Cubes that lie near each other in all three channels lie near each other in a table kept by these places.
inline uint32_t CubeKey(RgbQuad colour, uint32_t level)
{
    return (kSpreadBits[colour.red] << 2 | kSpreadBits[colour.green] << 1 | kSpreadBits[colour.blue]) >>
           3 * (kCubeLevels - level);
}

constexpr uint32_t kOctants = 8;

// The octant of a child, as the last three bits of its CubeKey: red's bit, green's, blue's.
constexpr uint32_t KeyBitsOfOctant(uint32_t octant)
{
    return (octant & 1) << 2 | (octant & 2) | (octant >> 2 & 1);
}

// The first `level` bits of each channel, red's highest and blue's lowest: the places of the table of cube sums, which
// the pixels of a row read more often from lines that they already hold in this order than in CubeKey's.
inline uint32_t SumsKey(RgbQuad colour, uint32_t level)
{
    const uint32_t dropped = kCubeLevels - level;
    const uint32_t mask = (1u << level) - 1;
    const auto bits = std::bit_cast<uint32_t>(colour);
    return (bits >> (kRedShift + dropped) & mask) << 2 * level | (bits >> (kGreenShift + dropped) & mask) << level |
           (bits & kChannelMask) >> dropped;
}

// What a pixel whose bits below its cube are `low` adds to the cube's word.
inline uint64_t CubeAddition(uint32_t low)
{
    constexpr uint32_t kGreen = kChannelMask << kGreenShift;
    constexpr uint32_t kRed = kChannelMask << kRedShift;
    return uint64_t{1} << kCubePixelsShift | (low & kChannelMask) |
           uint64_t{low & kGreen} << (kCubeChannelBits - kGreenShift) |
           uint64_t{low & kRed} << (2 * kCubeChannelBits - kRedShift);
}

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
    uint32_t knownWords = 0;
    for (uint32_t level = 1; level <= m_depth; ++level)
    {
        m_knownAt[level] = knownWords;
        knownWords += std::max<uint32_t>((1u << 3 * level) / kCubesPerWord, 1);
    }
    if (!m_nodes.Begin(MostNodes(m_depth, pixelCount)) || !m_recent.Resize(1 << m_recentBits) ||
        !m_cellNodes.Resize(kCellCount) || !m_knownCubes.Resize(knownWords))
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
    m_knownCubes.Free();
    m_cubeSums.Free();
    m_cubeSumsDepth = 0;
    m_holdsCubeSums = false;
    m_knownCount = {};
    m_hasNodes = false;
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
            MarkKnown(child.level, colour);
            if (cellNode && child.level == kCellLevel)
                *cellNode = place;
        }
    }
    return place;
}

inline void COctreeQuantizer::MarkKnown(uint32_t level, RgbQuad colour)
{
    if (m_knownCubes.IsEmpty())
        return;
    const uint32_t key = CubeKey(colour, level);
    m_knownCubes[m_knownAt[level] + key / kCubesPerWord] |= 1u << key % kCubesPerWord;
}

inline bool COctreeQuantizer::IsKnown(uint32_t level, uint32_t key) const
{
    return (m_knownCubes[m_knownAt[level] + key / kCubesPerWord] >> key % kCubesPerWord & 1) != 0;
}

// Takes the cubes of the colour's walk that the tree lacks, from the top, as Descend would make their nodes. Most of
// them are folded again before any node is needed, so the walk stays within the bits. False when the pool of nodes
// would have no room.
bool COctreeQuantizer::MarkCubes(RgbQuad colour)
{
    uint32_t level = m_depth;
    while (level > 0 && !IsKnown(level, CubeKey(colour, level)))
        --level;
    for (++level; level <= m_depth; ++level)
    {
        if (m_nodeCount == m_nodes.Capacity())
            return false;
        MarkKnown(level, colour);
        ++m_knownCount[level];
        ++m_nodeCount;
    }
    ++m_colourCount;
    return true;
}

void COctreeQuantizer::MakeChildren(NodeIndex place, uint32_t key)
{
    const uint32_t level = m_nodes[place].level + 1u;
    if (level > m_depth)
        return;
    for (uint32_t octant = 0; octant < kOctants; ++octant)
    {
        const uint32_t childKey = key << 3 | KeyBitsOfOctant(octant);
        if (!IsKnown(level, childKey))
            continue;
        // The pool has room for every node that the bits count.
        const NodeIndex child = m_nodes.New();
        if (child == kNoNode)
            return;
        m_nodes[place].Adopt(m_nodes[child], child, octant);
        if (level == kCellLevel)
            m_cellNodes[CellOf(m_nodes[child].centre)] = child;
        MakeChildren(child, childKey);
    }
}

void COctreeQuantizer::MakeNodes()
{
    if (!std::exchange(m_hasNodes, true) && !m_knownCubes.IsEmpty())
        MakeChildren(kNoNode, 0);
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

void COctreeQuantizer::Node::AddCube(uint64_t word)
{
    const auto pixels = static_cast<uint32_t>(word >> kCubePixelsShift);
    const uint32_t low = LowBitsMask(level);
    // The cube's corner is its centre without the bits below it.
    const auto add = [&](size_t channel, uint8_t centreChannel, uint32_t shift) {
        sums[channel] += uint64_t{pixels} * (centreChannel & ~low) + (word >> shift & kCubeChannelMask);
    };
    weight = SaturatingSum(weight, pixels);
    pixelCount += pixels;
    add(0, centre.blue, 0);
    add(1, centre.green, kCubeChannelBits);
    add(2, centre.red, 2 * kCubeChannelBits);
}

// A table of the cubes of the tree's depth takes the place of the table of recent leaves once it is no larger, and
// stays, since a lesser depth has fewer cubes. Answers false while it is not to be had.
bool COctreeQuantizer::KeyCubeSums()
{
    if (m_cubeSumsDepth == m_depth)
        return true;
    const size_t cubes = size_t{1} << 3 * m_depth;
    if (m_cubeSumsDepth == 0 && cubes * sizeof(uint64_t) > m_recent.Count() * sizeof(RecentLeaf))
        return false;
    ForgetCubeSums();
    // Written back, every cube's word is 0 again, and so is the start of the table that a lesser depth keeps.
    if (!m_cubeSums.Resize(cubes))
        return false;
    ForgetRecentLeaves();
    m_recent.Free();
    m_cubeSumsDepth = m_depth;
    return true;
}

// The counts and sums of cube words can only overflow in the cubes of many pixels, which are few, so such a cube
// finds its leaf through the tree.
[[gnu::noinline]] void COctreeQuantizer::WriteBackCube(RgbQuad colour)
{
    uint64_t& word = m_cubeSums[SumsKey(colour, m_cubeSumsDepth)];
    const NodeIndex leaf = Descend(colour);
    if (leaf != kNoNode)
        m_nodes[leaf].AddCube(std::exchange(word, 0));
}

void COctreeQuantizer::AddCubeSums(const uint8_t* pixels, const uint8_t* end, uint32_t step)
{
    const uint32_t depth = m_cubeSumsDepth;
    const uint32_t lowBits = LowBitsMask(depth) * kEveryChannel;
    const uint64_t full = uint64_t{MostCubePixels(depth)} << kCubePixelsShift;
    uint64_t* const words = m_cubeSums.Data();
    m_holdsCubeSums = m_holdsCubeSums || pixels != end;
    for (; pixels != end; pixels += step)
    {
        const RgbQuad colour = ColourOfPixel(pixels);
        uint64_t& word = words[SumsKey(colour, depth)];
        word += CubeAddition(std::bit_cast<uint32_t>(colour) & lowBits);
        if (word >= full) [[unlikely]]
            WriteBackCube(colour);
    }
}

void COctreeQuantizer::WriteBackCubes(Node& node)
{
    if (node.level != m_cubeSumsDepth)
    {
        node.ForEachChild(m_nodes, [&](Node& child, uint32_t) { WriteBackCubes(child); });
        return;
    }
    uint64_t& word = m_cubeSums[SumsKey(node.centre, node.level)];
    if (word != 0)
        node.AddCube(std::exchange(word, 0));
}

void COctreeQuantizer::ForgetCubeSums()
{
    if (std::exchange(m_holdsCubeSums, false))
        WriteBackCubes(m_nodes.Root());
}

// Before the tree is read or folded, it takes the sums that wait in either table.
void COctreeQuantizer::WritePendingSums()
{
    ForgetRecentLeaves();
    ForgetCubeSums();
}

void COctreeQuantizer::ReduceDeepestWhenFull()
{
    if (m_nodeCount <= kMostNodes)
        return;
    if (m_hasNodes)
    {
        WritePendingSums();
        Octree_ReduceDeepest(m_nodes.Root());
    }
    else
    {
        m_nodeCount -= m_knownCount[m_depth];
        m_folded = m_folded || m_knownCount[m_depth] != 0;
    }
    --m_depth;
}

// The cubes of the tree's depth that hold a leaf are known, so only a pixel of a new one walks the tree.
const uint8_t* COctreeQuantizer::SkipKnownLeaves(const uint8_t* pixels, const uint8_t* end, uint32_t step) const
{
    if (m_knownCubes.IsEmpty())
        return pixels;
    const uint32_t depth = m_depth;
    const uint32_t* const known = &m_knownCubes[m_knownAt[depth]];
    for (; pixels != end; pixels += step)
    {
        const uint32_t key = CubeKey(ColourOfPixel(pixels), depth);
        if ((known[key / kCubesPerWord] >> key % kCubesPerWord & 1) == 0)
            break;
    }
    return pixels;
}

// Answers the first pixel for which a node could not be had, or the end.
const uint8_t* COctreeQuantizer::Grow(const uint8_t* pixels, const uint8_t* end, uint32_t step)
{
    while (pixels != end)
    {
        ReduceDeepestWhenFull();
        pixels = SkipKnownLeaves(pixels, end, step);
        if (pixels == end)
            break;
        const RgbQuad colour = ColourOfPixel(pixels);
        if (m_hasNodes ? Descend(colour) == kNoNode : !MarkCubes(colour))
            return pixels;
        pixels += step;
    }
    return pixels;
}

void COctreeQuantizer::AddGrown(const uint8_t* pixels, const uint8_t* end, uint32_t step)
{
    MakeNodes();
    if (KeyCubeSums())
    {
        AddCubeSums(pixels, end, step);
        return;
    }
    while (pixels != end)
    {
        AddPixel(ColourOfPixel(pixels));
        pixels = AddRecentPixels(pixels + step, end, step);
    }
}

void COctreeQuantizer::AddPixel(RgbQuad colour)
{
    const uint32_t key = LeafKey(colour, m_depth);
    RecentLeaf* slot = FindRecent(key);
    if (!slot)
    {
        const NodeIndex leaf = Descend(colour);
        if (leaf == kNoNode)
            return;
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
}

// Answers the first pixel whose leaf the recent leaves do not hold.
const uint8_t* COctreeQuantizer::AddRecentPixels(const uint8_t* pixels, const uint8_t* end, uint32_t step)
{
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

// Pixels added at a depth that the tree later leaves end in the leaf above, so adding all of them there once their
// nodes are made gives the same sums.
bool COctreeQuantizer::Octree_AddPixels(const uint8_t* pixels, uint32_t count, uint32_t step)
{
    const uint8_t* const end = pixels + size_t{count} * step;
    const uint8_t* const grown = Grow(pixels, end, step);
    AddGrown(pixels, grown, step);
    return grown == end;
}

bool COctreeQuantizer::Octree_GrowForPixels(const uint8_t* pixels, uint32_t count, uint32_t step)
{
    const uint8_t* const end = pixels + size_t{count} * step;
    return Grow(pixels, end, step) == end;
}

void COctreeQuantizer::Octree_AddGrownPixels(const uint8_t* pixels, uint32_t count, uint32_t step)
{
    AddGrown(pixels, pixels + size_t{count} * step, step);
}

// Weighted colours are few, so each goes straight to its leaf.
bool COctreeQuantizer::Octree_AddColor(RgbQuad colour, uint64_t count)
{
    MakeNodes();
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
    MakeNodes();
    WritePendingSums();
    // The reduction folds nodes at any level, and no pixel is added after it.
    m_cellNodes.Free();
    m_knownCubes.Free();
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
    MakeNodes();
    WritePendingSums();
    m_colourCount = 0;
    Extract(m_nodes.Root(), palette);
    return m_search.Begin(m_nodes.Nodes(), palette) ? m_colourCount : 0;
}
