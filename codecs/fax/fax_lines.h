// Rows as lists of changing elements: the rising columns at which the colour changes, the first one to black.
#pragma once

#include "foundation/memory/array.h"

namespace fax
{

// The row being coded and the one above it.
class Lines
{
public:
    // Makes room for `more` changes after the first `count` of the coding line, as far as a row can have them.
    [[nodiscard]] bool Reserve(uint32_t count, uint64_t more, uint32_t columns)
    {
        const uint64_t needed = std::min(count + more, kChangesPerColumn * (uint64_t{columns} + 1)) + kSentinels;
        return needed <= m_coding.Count() || m_coding.Resize(needed);
    }

    uint32_t* Coding() { return m_coding.Data(); }

    // Ends the coding line with imaginary changes at the row's end, so that no search for b1, b2 or a2 leaves it.
    void CloseCoding(uint32_t count, uint32_t columns) { std::fill_n(Coding() + count, kSentinels, columns); }

    // The closed coding line, of `count` changes, becomes the reference line.
    void Advance(uint32_t count)
    {
        m_coding.Swap(m_changesAbove);
        m_countAbove = count;
    }

    // The row above the first one is white.
    void Restart(uint32_t columns)
    {
        std::ranges::fill(m_whiteRow, columns);
        m_countAbove = 0;
    }

    const uint32_t* Reference() const { return m_countAbove != 0 ? m_changesAbove.Data() : m_whiteRow; }
    uint32_t ReferenceCount() const { return m_countAbove; }

private:
    static constexpr uint32_t kSentinels = 3;
    static constexpr uint32_t kChangesPerColumn = 2; // the ends of an empty run

    CArray<uint32_t> m_coding;
    CArray<uint32_t> m_changesAbove;
    uint32_t m_countAbove = 0;
    uint32_t m_whiteRow[kSentinels] = {};
};

// Follows a0 along the reference line. Changes to one colour have even indices, those to the other odd ones.
class ReferenceCursor
{
public:
    // Finds b1 and answers its address; b2 follows it. Call it only while a0 is inside the row.
    const uint32_t* FindB1(const uint32_t* reference)
    {
        while (reference[m_index] < m_rightOfA0)
            m_index += 2;
        return reference + m_index;
    }

    void MoveTo(uint32_t a0) { m_rightOfA0 = a0 + 1; }

    // After a vertical mode the next b1 has the other colour, and may be the change before the last one.
    void ChangeColour() { m_index = m_index != 0 ? m_index - 1 : 1; }

private:
    uint32_t m_index = 0;
    uint32_t m_rightOfA0 = 0; // a0 starts left of the first pixel
};

} // namespace fax
