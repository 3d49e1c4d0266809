// What the octree quantizer and the palette tree share: a cube of colours that is halved along each channel at every
// level, the pool that its nodes come from, and the search for a near palette entry.
#pragma once

#include "foundation/memory/array.h"
#include "imaging/colour/palette.h"

#include <bit>
#include <emmintrin.h>
#include <utility>

inline constexpr uint32_t kCubeLevels = 8;

// The nodes of a tree lie in one array and name their children by their places in it. The root lies first, and so is
// no one's child.
using NodeIndex = uint32_t;
inline constexpr NodeIndex kNoNode = 0;

// `Node` derives from this. What walks the tree is given its nodes, which a child's place indexes.
template <typename Node>
struct CubeNode
{
    static constexpr int16_t kNoEntry = -1;
    static constexpr uint8_t kMiddle = 128;

    RgbQuad centre = GrayEntry(kMiddle);
    uint8_t level = 0;
    uint8_t childMask = 0;    // bit k stands for the child in octant k
    int16_t entry = kNoEntry; // the palette index that the node stands for
    std::array<NodeIndex, 8> children{};

    uint32_t OctantOf(RgbQuad colour) const
    {
        return (colour.red >= centre.red) | (colour.green >= centre.green) << 1 | (colour.blue >= centre.blue) << 2;
    }

    void Adopt(Node& child, NodeIndex place, uint32_t octant)
    {
        const int offset = kMiddle >> (level + 1);
        const auto moved = [&](uint8_t channel, uint32_t bit) {
            return static_cast<uint8_t>(octant & bit ? channel + offset : channel - offset);
        };
        child.centre = {moved(centre.blue, 4), moved(centre.green, 2), moved(centre.red, 1)};
        child.level = level + 1;
        children[octant] = place;
        childMask |= 1 << octant;
    }

    void Disown(uint32_t octant)
    {
        children[octant] = kNoNode;
        childMask &= ~(1 << octant);
    }

    // In octant order. `visit` may disown the child that it is given.
    template <typename Nodes, typename Visit>
    void ForEachChild(Nodes& nodes, Visit visit) const
    {
        for (uint32_t mask = childMask; mask != 0; mask &= mask - 1)
        {
            const auto octant = static_cast<uint32_t>(std::countr_zero(mask));
            visit(nodes[children[octant]], octant);
        }
    }

    // Calls `visit` with each node that the search for a colour looks at, children first. The search is approximate:
    // where the colour's own octant is occupied, its neighbours are passed over.
    template <typename Visit>
    void Search(const Node* nodes, RgbQuad colour, Visit visit) const
    {
        if (const NodeIndex child = children[OctantOf(colour)])
            nodes[child].Search(nodes, colour, visit);
        else
            ForEachChild(nodes, [&](const Node& other, uint32_t) { other.Search(nodes, colour, visit); });
        visit(*this);
    }
};

// Colours that agree in their top bits form a cell, and share their nodes down to this level.
inline constexpr uint32_t kCellLevel = 5;
inline constexpr uint32_t kCellCount = 1 << 3 * kCellLevel;

// Red's bits lie highest, then green's, then blue's. Each channel's are moved within the whole word by one shift and
// one mask, which keeps short the wait of a diffused pixel for its search.
constexpr uint32_t CellOf(RgbQuad colour)
{
    constexpr uint32_t kDropped = kCubeLevels - kCellLevel;
    constexpr uint32_t kChannelMask = (1 << kCellLevel) - 1;
    const auto bits = std::bit_cast<uint32_t>(colour);
    // The kept bits of the channel in byte k lie from bit 8k + kDropped of the word, and go to bit kCellLevel * k.
    const auto cellBits = [&](uint32_t k) {
        return bits >> (8 * k + kDropped - kCellLevel * k) & kChannelMask << kCellLevel * k;
    };
    return cellBits(2) | cellBits(1) | cellBits(0);
}

// Finds a near palette entry in a finished tree. The colours of a cell mostly lead to the same few entries, so the tree
// is walked once for each cell, and not for each pixel.
template <typename Node>
class CCubeSearch
{
public:
    // The nodes, the root first, and the palette must outlive the searches. False when memory is out.
    [[nodiscard]] bool Begin(const Node* nodes, const Palette& palette)
    {
        m_nodes = nodes;
        m_palette = &palette;
        m_cells.Free();
        return m_cells.Resize(kCellCount);
    }

    // The index that FindNearestEntry gives. Every kept entry of the cell is weighed at once, since whether a cell
    // keeps one or more is as hard to foresee as the pixels of a photograph.
    uint8_t FindNearest(RgbQuad colour)
    {
        Cell& cell = m_cells[CellOf(colour)];
        if (cell.count == 0) [[unlikely]]
            cell = ListCandidates(colour);
        if (cell.count == kNotListed) [[unlikely]]
            return WalkTree(colour).reserved;
        return cell.entries[NearestPlace(cell, colour)].reserved;
    }

    // The entry's colour with its index in place of the reserved byte, for a caller who needs both at once.
    RgbQuad FindNearestEntry(RgbQuad colour)
    {
        Cell& cell = m_cells[CellOf(colour)];
        if (cell.count == 0) [[unlikely]]
            cell = ListCandidates(colour);
        if (cell.count == kNotListed) [[unlikely]]
            return WalkTree(colour);

        // Once the losers are gone, most cells keep one entry.
        if (cell.count == 1)
            return cell.entries[0];

        // The place in the list lies below the distance, so that the first of equals wins without a branch.
        uint32_t best = UINT32_MAX;
        for (uint32_t i = 0; i < cell.count; ++i)
            best = std::min(best, ColorDistance(colour, cell.entries[i]) << kPlaceBits | i);
        return cell.entries[best & ((1 << kPlaceBits) - 1)];
    }

private:
    static constexpr uint8_t kNotListed = UINT8_MAX;

    static constexpr uint32_t kPlaceBits = 4;

    // The entries' colours are kept with the list, so that a search that runs once for each pixel of a diffused
    // picture, each waiting on the one before, takes one step less to reach them. Once the losers are gone, few cells
    // keep more than three entries, and cells of 16 bytes keep the table small enough for the second-level cache.
    struct Cell
    {
        uint8_t count; // 0 until the cell is first met
        std::array<uint8_t, 3> unused;
        std::array<RgbQuad, 3> entries; // with their indices as reserved bytes
    };
    static_assert(sizeof(Cell) == 16);

    // The place in the cell's list of the nearest entry, the first of equals. The list is filled up with copies of its
    // first entry, which lose every tie to it.
    static uint32_t NearestPlace(const Cell& cell, RgbQuad colour)
    {
        static_assert(std::tuple_size_v<decltype(Cell::entries)> == 3);
        constexpr int32_t kColourBits = 0xFFFFFF;
        const __m128i channels = _mm_set_epi32(kColourBits, kColourBits, kColourBits, 0); // not the count's word
        const __m128i entries = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&cell)), channels);
        const __m128i query = _mm_and_si128(_mm_set1_epi32(std::bit_cast<int32_t>(colour)), channels);
        const __m128i difference = _mm_or_si128(_mm_subs_epu8(entries, query), _mm_subs_epu8(query, entries));
        // Pairs of squared differences in 32-bit lanes, two for each word.
        const __m128i zero = _mm_setzero_si128();
        const __m128 low =
            _mm_castsi128_ps(_mm_madd_epi16(_mm_unpacklo_epi8(difference, zero), _mm_unpacklo_epi8(difference, zero)));
        const __m128 high =
            _mm_castsi128_ps(_mm_madd_epi16(_mm_unpackhi_epi8(difference, zero), _mm_unpackhi_epi8(difference, zero)));
        const __m128i distances = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))),
                                                _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))));
        // As in FindNearestEntry, the place lies below the distance; the count's word never wins.
        const __m128i keys = _mm_or_si128(_mm_slli_epi32(distances, kPlaceBits), _mm_set_epi32(2, 1, 0, INT32_MAX));
        const auto least = [](__m128i a, __m128i b) {
            const __m128i greater = _mm_cmpgt_epi32(a, b);
            return _mm_or_si128(_mm_and_si128(greater, b), _mm_andnot_si128(greater, a));
        };
        const __m128i half = least(keys, _mm_shuffle_epi32(keys, _MM_SHUFFLE(1, 0, 3, 2)));
        const __m128i best = least(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(2, 3, 0, 1)));
        return static_cast<uint32_t>(_mm_cvtsi128_si32(best)) & ((1 << kPlaceBits) - 1);
    }

    struct Candidates
    {
        uint32_t count;
        std::array<RgbQuad, (1 << kPlaceBits) - 1> entries;
    };

    static RgbQuad Entry(const Palette& palette, int16_t index)
    {
        RgbQuad entry = palette[index];
        entry.reserved = static_cast<uint8_t>(index);
        return entry;
    }

    [[gnu::noinline]] Cell ListCandidates(RgbQuad colour) const
    {
        Candidates list{};
        bool listed = true;
        m_nodes->Search(m_nodes, colour, [&](const CubeNode<Node>& node) {
            const bool splitsCell = node.level >= kCellLevel && node.childMask != 0;
            listed = listed && !splitsCell && list.count < list.entries.size();
            if (listed && node.entry != Node::kNoEntry)
                list.entries[list.count++] = Entry(*m_palette, node.entry);
        });
        if (!listed || list.count == 0)
            return {.count = kNotListed};
        return WithoutLosers(list, colour);
    }

    // Leaves out the entries that lose everywhere in the cell to another of the list, nearer or as near and earlier.
    // What is kept answers every colour of the cell as the whole list does, and in the same order.
    static Cell WithoutLosers(const Candidates& list, RgbQuad colour)
    {
        Cell kept{};
        for (uint32_t i = 0; i < list.count; ++i)
        {
            bool loses = false;
            for (uint32_t rival = 0; rival < list.count && !loses; ++rival)
                loses = rival != i && LosesEverywhere(list.entries[i], list.entries[rival], rival < i, colour);
            if (loses)
                continue;
            if (kept.count == kept.entries.size())
                return {.count = kNotListed};
            kept.entries[kept.count++] = list.entries[i];
        }
        std::fill(kept.entries.begin() + kept.count, kept.entries.end(), kept.entries[0]);
        return kept;
    }

    // The squared distance to the rival less that to the entry is linear in the colour, so over the cell it is greatest
    // at a corner, which each channel chooses by itself.
    static bool LosesEverywhere(RgbQuad entry, RgbQuad rival, bool rivalFirst, RgbQuad inCell)
    {
        constexpr int32_t kDropped = kCubeLevels - kCellLevel;
        constexpr int32_t kSpan = 1 << kDropped;
        // Per channel, (c - r)^2 - (c - e)^2 = (e - r)(2c - e - r).
        const auto greatestPart = [](int32_t e, int32_t r, int32_t level) {
            const int32_t low = level >> kDropped << kDropped;
            const int32_t slope = e - r;
            return slope * (2 * (slope > 0 ? low + kSpan - 1 : low) - e - r);
        };
        const int32_t greatest = greatestPart(entry.blue, rival.blue, inCell.blue) +
                                 greatestPart(entry.green, rival.green, inCell.green) +
                                 greatestPart(entry.red, rival.red, inCell.red);
        return rivalFirst ? greatest <= 0 : greatest < 0;
    }

    [[gnu::noinline]] RgbQuad WalkTree(RgbQuad colour) const
    {
        NearestEntry nearest;
        m_nodes->Search(m_nodes, colour, [&](const CubeNode<Node>& node) {
            if (node.entry != Node::kNoEntry)
                nearest.Offer(node.entry, ColorDistance(colour, (*m_palette)[node.entry]));
        });
        return Entry(*m_palette, nearest.index);
    }

    const Node* m_nodes = nullptr;
    const Palette* m_palette = nullptr;
    CArray<Cell> m_cells;
};

// Keeps the nodes of one tree, the root first. The array is taken once, for the most nodes that the tree holds at a
// time, so that it never moves; its pages are mapped only as nodes reach them.
template <typename Node>
class CNodePool
{
public:
    // Makes a pool of only a new root. False when memory is out.
    [[nodiscard]] bool Begin(uint32_t mostNodes)
    {
        Free();
        if (!m_nodes.Reserve(uint64_t{mostNodes} + 1) || !m_nodes.ResizeForOverwrite(1))
            return false;
        m_most = mostNodes + 1;
        m_nodes[kNoNode] = Node{};
        return true;
    }

    // Empty until begun.
    bool IsEmpty() const { return m_nodes.IsEmpty(); }
    // The most nodes, the root among them, that the pool holds at a time.
    uint32_t Capacity() const { return m_most; }
    Node& Root() { return m_nodes[kNoNode]; }
    const Node* Nodes() const { return m_nodes.Data(); }
    Node& operator[](NodeIndex place) { return m_nodes[place]; }
    const Node& operator[](NodeIndex place) const { return m_nodes[place]; }

    // A new node's place, or kNoNode when the pool is full. Nodes given back are handed out again first.
    NodeIndex New()
    {
        NodeIndex place = m_given;
        if (place != kNoNode)
            m_given = m_nodes[place].children[0];
        else if (m_nodes.Count() == m_most || !m_nodes.ResizeForOverwrite(uint64_t{m_nodes.Count()} + 1))
            return kNoNode;
        else
            place = m_nodes.Count() - 1;
        m_nodes[place] = Node{};
        return place;
    }

    // For a node that nothing reaches any more. It keeps the next of those given back in its first child's place.
    void GiveBack(NodeIndex place) { m_nodes[place].children[0] = std::exchange(m_given, place); }

    void Free()
    {
        m_nodes.Free();
        m_most = 0;
        m_given = kNoNode;
    }

private:
    CArray<Node> m_nodes;
    uint32_t m_most = 0;
    NodeIndex m_given = kNoNode;
};
