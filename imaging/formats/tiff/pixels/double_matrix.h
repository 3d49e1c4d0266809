// A small matrix of doubles. Operations answer false when sizes do not suit or memory is out.
#pragma once

#include "foundation/memory/array.h"

class DoubleMatrix
{
public:
    uint32_t Rows() const { return m_rowStarts.Count(); }
    uint32_t Columns() const { return m_columns; }
    double* operator[](uint32_t row) { return &m_values[m_rowStarts[row]]; }
    const double* operator[](uint32_t row) const { return &m_values[m_rowStarts[row]]; }

    // 0 rows count as 1, and 0 columns make it square. The values, row by row, are zero unless given.
    [[nodiscard]] bool Init(uint32_t rows, uint32_t columns, std::span<const double> values = {});

    // The arguments of these three are other matrices than this one.
    [[nodiscard]] bool Copy(const DoubleMatrix& source);
    [[nodiscard]] bool AssignTranspose(const DoubleMatrix& source);
    [[nodiscard]] bool AssignProduct(const DoubleMatrix& a, const DoubleMatrix& b);

    void Scale(double factor);

    // LU decomposition in place, with partial pivoting. False for a singular matrix.
    [[nodiscard]] bool Decompose();

    // These two need a decomposed matrix.
    [[nodiscard]] bool Solve(std::span<const double> b, std::span<double> x) const;
    [[nodiscard]] bool Invert();

private:
    template <typename Element>
    bool Generate(uint32_t rows, uint32_t columns, Element element);

    CArray<double> m_values;
    CArray<uint32_t> m_rowStarts; // pivoting swaps these, and so they also record the permutation
    uint32_t m_columns = 0;
    bool m_decomposed = false;
};
