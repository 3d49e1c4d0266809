// Keeps the time and memory that a page's decoding takes in proportion to the page and to its coded data. The
// arithmetic decoder never runs dry, so without this a few damaged bytes could ask for gigabytes and hours.
#pragma once

#include "codecs/jbig2/bitmap.h"

namespace jbig2
{

// The unit is one decoded pixel, which is also one bit of memory.
class CWorkBudget
{
public:
    CWorkBudget() = default;
    explicit CWorkBudget(Size page);

    // Real data earns the work that it plausibly describes: a shared dictionary may dwarf the page that needs it first.
    void GrantForData(size_t bytes);

    ResultCode CreateBitmap(CJbig2Bitmap& bitmap, Size size);

    // What CreateBitmap spends, for a bitmap whose rows are handed on as they are made rather than kept.
    ResultCode SpendOnBitmap(Size size);

    // For drawing one symbol or pattern.
    ResultCode SpendOnDrawing(Size size);

    // For values decoded, or entries of a list.
    ResultCode SpendOnItems(uint64_t count);

private:
    ResultCode Spend(uint64_t cost);

    uint64_t m_largestBitmap = 0;
    uint64_t m_left = 0;
};

} // namespace jbig2
