// The parts of a file that have been written, as a few byte ranges. Everything outside them reads as zero, so that a
// page of millions of declared rows costs only the rows that data reached, also after a pass has moved them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

struct ByteExtent
{
    uint64_t start = 0;
    uint64_t end = 0; // exclusive

    bool Meets(const ByteExtent& other) const { return start <= other.end && other.start <= end; }
    bool Overlaps(const ByteExtent& other) const { return start < other.end && other.start < end; }
};

class WrittenExtents
{
public:
    // A flip or a turn leaves the data in one place and what it moved in another; a few more ranges keep the gaps
    // that the window's write-backs leave between them.
    static constexpr uint32_t kMostExtents = 4;

    const ByteExtent* begin() const { return m_extents.data(); }
    const ByteExtent* end() const { return m_extents.data() + m_count; }
    bool IsEmpty() const { return m_count == 0; }
    void Clear() { m_count = 0; }

    // From the start of the first extent to the end of the last.
    ByteExtent Bounds() const { return m_count == 0 ? ByteExtent{} : ByteExtent{begin()->start, end()[-1].end}; }

    // Extents that meet the new one join it. When there are too many, the two nearest close their gap, which only
    // makes some zeros count as written.
    void Add(ByteExtent added)
    {
        uint32_t kept = 0;
        std::array<ByteExtent, kMostExtents + 1> merged;
        bool placed = false;
        for (const ByteExtent& extent : *this)
        {
            if (extent.Meets(added))
            {
                added = {std::min(added.start, extent.start), std::max(added.end, extent.end)};
                continue;
            }
            if (!placed && added.end < extent.start)
            {
                merged[kept++] = added;
                placed = true;
            }
            merged[kept++] = extent;
        }
        if (!placed)
            merged[kept++] = added;
        if (kept > kMostExtents)
            kept = CloseNearestGap(merged, kept);
        std::copy_n(merged.begin(), kept, m_extents.begin());
        m_count = kept;
    }

    // Forgets a range, so that it reads as zero again. False, with nothing changed, where that would split an
    // extent and there is no room for its second part: the caller then writes the zeros.
    bool Remove(const ByteExtent& removed)
    {
        std::array<ByteExtent, kMostExtents + 1> left;
        uint32_t kept = 0;
        for (const ByteExtent& extent : *this)
        {
            if (!extent.Overlaps(removed))
            {
                left[kept++] = extent;
                continue;
            }
            if (extent.start < removed.start)
                left[kept++] = {extent.start, removed.start};
            if (removed.end < extent.end)
                left[kept++] = {removed.end, extent.end};
        }
        if (kept > kMostExtents)
            return false;
        std::copy_n(left.begin(), kept, m_extents.begin());
        m_count = kept;
        return true;
    }

private:
    static uint32_t CloseNearestGap(std::array<ByteExtent, kMostExtents + 1>& extents, uint32_t count)
    {
        uint32_t nearest = 0;
        for (uint32_t i = 1; i + 1 < count; ++i)
        {
            if (extents[i + 1].start - extents[i].end < extents[nearest + 1].start - extents[nearest].end)
                nearest = i;
        }
        extents[nearest].end = extents[nearest + 1].end;
        std::copy(extents.begin() + nearest + 2, extents.begin() + count, extents.begin() + nearest + 1);
        return count - 1;
    }

    std::array<ByteExtent, kMostExtents> m_extents;
    uint32_t m_count = 0;
};
