/*
 * Keeps values in one block and reaches rows through a table of starts, so that rows can be
 * swapped without moving values. Copies, transposes and products are all built by Generate on top
 * of Init. To invert, call Decompose first, as Solve works from its factors and Invert calls Solve
 * once for each column.
 */
#include "imaging/formats/tiff/pixels/double_matrix.h"

#include <cmath>

bool DoubleMatrix::Init(uint32_t rows, uint32_t columns, std::span<const double> values)
{
    rows = std::max(rows, 1u);
    DoubleMatrix fresh;
    fresh.m_columns = columns != 0 ? columns : rows;
    if (!fresh.m_values.Resize(uint64_t{rows} * fresh.m_columns) || !fresh.m_rowStarts.Resize(rows))
        return false;
    std::copy_n(values.begin(), std::min<size_t>(values.size(), fresh.m_values.Count()), fresh.m_values.begin());
    for (uint32_t row = 0; row < rows; ++row)
        fresh.m_rowStarts[row] = row * fresh.m_columns;
    *this = std::move(fresh);
    return true;
}

template <typename Element>
bool DoubleMatrix::Generate(uint32_t rows, uint32_t columns, Element element)
{
    if (rows == 0 || !Init(rows, columns))
        return false;
    // Init has already replaced this matrix, so an element that read from it would no longer find
    // the old values.
    for (uint32_t i = 0; i < m_values.Count(); ++i)
        m_values[i] = element(i / columns, i % columns);
    return true;
}

bool DoubleMatrix::Copy(const DoubleMatrix& source)
{
    return Generate(source.Rows(), source.Columns(), [&](uint32_t i, uint32_t j) { return source[i][j]; });
}

bool DoubleMatrix::AssignTranspose(const DoubleMatrix& source)
{
    return Generate(source.Columns(), source.Rows(), [&](uint32_t i, uint32_t j) { return source[j][i]; });
}

bool DoubleMatrix::AssignProduct(const DoubleMatrix& a, const DoubleMatrix& b)
{
    const auto element = [&](uint32_t i, uint32_t j) {
        double sum = 0;
        for (uint32_t k = 0; k < a.Columns(); ++k)
            sum += a[i][k] * b[k][j];
        return sum;
    };
    return a.Columns() == b.Rows() && Generate(a.Rows(), b.Columns(), element);
}

void DoubleMatrix::Scale(double factor)
{
    for (double& value : m_values)
        value *= factor;
}

bool DoubleMatrix::Decompose()
{
    if (Rows() != Columns())
        return false;
    DoubleMatrix& m = *this;
    for (uint32_t c = 0; c < m_columns; ++c)
    {
        const auto magnitude = [&](uint32_t rowStart) { return std::abs(m_values[rowStart + c]); };
        // Takes the largest remaining value of the column as pivot. For rows (0, 2) and (4, 6) the
        // starts change from 0, 2 to 2, 0.
        std::swap(m_rowStarts[c], *std::ranges::max_element(m_rowStarts.Span().subspan(c), {}, magnitude));
        if (m[c][c] == 0)
            return false;
        for (uint32_t r = c + 1; r < m_columns; ++r)
        {
            // The multiplier is kept where elimination would leave a zero, and Solve reads it
            // there.
            m[r][c] /= m[c][c];
            for (uint32_t k = c + 1; k < m_columns; ++k)
                m[r][k] -= m[r][c] * m[c][k];
        }
    }
    return m_decomposed = true;
}

bool DoubleMatrix::Solve(std::span<const double> b, std::span<double> x) const
{
    if (!m_decomposed || b.size() != m_columns || x.size() != m_columns)
        return false;
    const DoubleMatrix& m = *this;
    for (uint32_t r = 0; r < m_columns; ++r)
    {
        // A start divided by the width is the row's original number, so b is picked in pivoted
        // order. Later rounds still read b, so x must not overlap it.
        x[r] = b[m_rowStarts[r] / m_columns];
        for (uint32_t k = 0; k < r; ++k)
            x[r] -= m[r][k] * x[k];
    }
    for (uint32_t r = m_columns; r-- > 0;)
    {
        for (uint32_t k = r + 1; k < m_columns; ++k)
            x[r] -= m[r][k] * x[k];
        x[r] /= m[r][r];
    }
    return true;
}

bool DoubleMatrix::Invert()
{
    DoubleMatrix identity;
    DoubleMatrix solutions; // one in each row
    if (!identity.Generate(m_columns, m_columns, std::equal_to<>{}) || !solutions.Copy(identity))
        return false;
    for (uint32_t j = 0; j < m_columns; ++j)
    {
        // Row j of the identity is also its column j, so this yields column j of the inverse,
        // stored as a row until the final transpose.
        if (!Solve({identity[j], m_columns}, {solutions[j], m_columns}))
            return false;
    }
    return AssignTranspose(solutions);
}
