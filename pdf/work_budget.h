// Keeps the time and memory spent on a file's structure in proportion to its size. Compressed data can expand without
// bound, and a table can make any number of objects share the same long text; no honest file comes near the limit.
#pragma once

#include "pdf/results.h"

#include <algorithm>

// A unit is about one byte that is read or allocated.
class PdfWorkBudget
{
public:
    static constexpr uint64_t kObjectCost = 32;
    static constexpr uint64_t kEntryCost = 64;

    PdfWorkBudget() = default; // without limit

    static PdfWorkBudget ForFile(int64_t size)
    {
        PdfWorkBudget budget;
        budget.m_left = kBase + kPerFileByte * static_cast<uint64_t>(std::clamp<int64_t>(size, 0, kLargestFile));
        return budget;
    }

    // What cannot be afforded counts as damage.
    ResultCode Spend(uint64_t units)
    {
        if (units > m_left)
            return kPdfInvalidObjectStructure;
        m_left -= units;
        return kOk;
    }

private:
    static constexpr uint64_t kBase = 32 << 20;
    static constexpr uint64_t kPerFileByte = 256;
    static constexpr int64_t kLargestFile = int64_t{1} << 48;

    uint64_t m_left = UINT64_MAX;
};
