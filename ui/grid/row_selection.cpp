#include "ui/grid/row_selection.h"

#include <numeric>

uint32_t RowSelection::PlaceOf(int row) const
{
    return static_cast<uint32_t>(std::ranges::lower_bound(m_rows, row) - m_rows.begin());
}

int RowSelection::LeadingRow() const
{
    if (m_rows.IsEmpty())
        return kNoRow;
    return Contains(current.row) ? current.row : m_rows[0];
}

void RowSelection::Add(int row)
{
    if (!Contains(row))
        std::ignore = m_rows.InsertAt(PlaceOf(row), row);
}

void RowSelection::Remove(int row)
{
    if (Contains(row))
        m_rows.RemoveAt(PlaceOf(row));
}

void RowSelection::SetRange(int first, int last)
{
    DeselectAll();
    if (first <= last && m_rows.Resize(last - first + 1))
        std::iota(m_rows.begin(), m_rows.end(), first);
}

void RowSelection::OnRowDeleted(int row)
{
    const auto renumbered = [row](int other) { return other == row ? kNoRow : other > row ? other - 1 : other; };
    Remove(row);
    std::ranges::transform(m_rows, m_rows.begin(), renumbered);
    anchor = renumbered(anchor);
    current.row = renumbered(current.row);
    if (current.row == kNoRow)
        current = {};
}
