// Builds the best palette of a limited size for an image. The order of use: begin, add, reduce, extract, search.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/progress.h"
#include "imaging/colour/colour_cube.h"

class COctreeQuantizer
{
public:
    // Beyond this many nodes the deepest level is folded away.
    static constexpr uint32_t kMostNodes = 266817;

    // These three answer false when memory is out. The tree has room for the nodes of `pixelCount` distinct pixels or
    // weighted colours, and an addition that needs more answers false too. A depth outside 2 to 8 stands for 8.
    [[nodiscard]] bool Octree_Begin(uint32_t depth, uint64_t pixelCount);
    [[nodiscard]] bool Octree_AddPixels(const uint8_t* pixels, uint32_t count, uint32_t step);

    // Adding the pixels of a picture in two scans gives the tree that adding them in one does. The first settles which
    // nodes the tree has and where it folds its deepest level, in bits, and the second adds up the pixels in the
    // leaves of the depth that the tree ends at, in a table of words when that depth is low enough. The second scan
    // must pass the same pixels as the first, and the first must have answered true for every one of them.
    [[nodiscard]] bool Octree_GrowForPixels(const uint8_t* pixels, uint32_t count, uint32_t step);
    void Octree_AddGrownPixels(const uint8_t* pixels, uint32_t count, uint32_t step);

    // The count weighs in the mean of a palette entry, but not in the choice of the colours that are merged.
    [[nodiscard]] bool Octree_AddColor(RgbQuad colour, uint64_t count);

    // Merges the lightest colours into their parents until at most `limit` remain.
    ResultCode Octree_Reduce(uint32_t limit, ProgressRecord& progress);

    // Answers the count of entries, or 0 when memory is out. The palette must outlive the searches.
    uint32_t Octree_ExtractPalette(Palette& palette);
    uint8_t Octree_FindNearest(RgbQuad colour) { return m_search.FindNearest(colour); }
    RgbQuad NearestEntry(RgbQuad colour) { return m_search.FindNearestEntry(colour); } // its index as reserved byte

    // False while the palette holds every colour that was added.
    bool HasFolded() const { return m_folded; }

    void Octree_FreeBlocks();

private:
    struct Node : CubeNode<Node>
    {
        // While colours are added, the additions that ended here. From the reduction on, all that passed through,
        // each counting half as much as one level higher.
        uint32_t weight = 0;
        uint64_t pixelCount = 0;
        std::array<uint64_t, 3> sums{}; // blue, green, red

        void AddCube(uint64_t cell);
    };

    // A leaf met lately, and the pixels added to it since they were last written into it. Its sums are written back
    // often enough to fit their 16 bits, which keeps a slot within 16 bytes: the table that every pixel reads is two
    // thirds of what slots of 32-bit sums take.
    struct RecentLeaf
    {
        NodeIndex leaf = kNoNode;
        uint32_t key = 0;               // the leaf's; 0 in an empty slot
        std::array<uint16_t, 3> sums{}; // blue, green, red
        uint16_t pixels = 0;

        bool Add(RgbQuad colour); // true when the sums must be written back
        void WriteBack(Node& leaf);
    };
    static_assert(sizeof(RecentLeaf) == 16);

    void ReduceDeepestWhenFull();
    const uint8_t* Grow(const uint8_t* pixels, const uint8_t* end, uint32_t step);
    const uint8_t* SkipKnownLeaves(const uint8_t* pixels, const uint8_t* end, uint32_t step) const;
    void AddGrown(const uint8_t* pixels, const uint8_t* end, uint32_t step);
    void AddPixel(RgbQuad colour);
    const uint8_t* AddRecentPixels(const uint8_t* pixels, const uint8_t* end, uint32_t step);
    RecentLeaf* RecentPair(uint32_t key);
    RecentLeaf* FindRecent(uint32_t key);
    void ForgetRecentLeaves();
    void WriteBack(RecentLeaf& slot) { slot.WriteBack(m_nodes[slot.leaf]); }
    bool KeyCubeSums();
    void AddCubeSums(const uint8_t* pixels, const uint8_t* end, uint32_t step);
    void WriteBackCube(RgbQuad colour);
    void WriteBackCubes(Node& node);
    void MarkKnown(uint32_t level, RgbQuad colour);
    bool IsKnown(uint32_t level, uint32_t key) const;
    bool MarkCubes(RgbQuad colour);
    void MakeNodes();
    void MakeChildren(NodeIndex place, uint32_t key);
    void ForgetCubeSums();
    void WritePendingSums();
    NodeIndex Descend(RgbQuad colour);
    void Fold(Node& parent, uint32_t octant);
    void Octree_ReduceDeepest(Node& node);
    uint64_t SettleWeights(Node& node);
    uint32_t ColoursAfterPass(const Node& node, uint32_t threshold) const;
    void Octree_ReducePass(Node& node, uint32_t threshold);
    void Extract(Node& node, Palette& palette);

    CNodePool<Node> m_nodes;
    CArray<RecentLeaf> m_recent; // by the hash of their keys
    uint32_t m_recentBits = 0;
    CArray<NodeIndex> m_cellNodes; // by CellOf, while the tree is deeper than the cells' level
    // A bit for each cube of each level down to the tree's depth, set where the tree has its node.
    CArray<uint32_t> m_knownCubes;
    std::array<uint32_t, kCubeLevels + 1> m_knownAt{}; // where each level's bits begin, in words
    // Until the tree's nodes are first needed, only the bits tell which it has, and these how many of each level.
    std::array<uint32_t, kCubeLevels + 1> m_knownCount{};
    bool m_hasNodes = false;
    // The pixels added to each cube of the tree's depth since they were last written into its leaf, by SumsKey, and
    // the depth that they are kept for (0 while there is no such table).
    CArray<uint64_t> m_cubeSums;
    uint32_t m_cubeSumsDepth = 0;
    bool m_holdsCubeSums = false;
    bool m_holdsRecent = false;
    CCubeSearch<Node> m_search;
    uint32_t m_depth = 0;
    uint32_t m_rootShift = 0;
    uint32_t m_nodeCount = 0;
    uint32_t m_colourCount = 0;
    bool m_folded = false;
};
