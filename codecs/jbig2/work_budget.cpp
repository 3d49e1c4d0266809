/*
 * Holds two limits derived from the page's size: one for a single bitmap, and a total that each
 * piece of work is charged against before it is done. Coded data raises the total but not the
 * limit for one bitmap.
 */
#include "codecs/jbig2/work_budget.h"

namespace jbig2
{
namespace
{

constexpr uint64_t kBaseAllowance = 1 << 24;
constexpr uint64_t kPagesOfWork = 32; // a halftone with a cell for every pixel, in eight planes, comes near this
constexpr uint64_t kPagesInOneBitmap = 2;
constexpr uint64_t kAllowancePerByte = 1024;

constexpr uint64_t kRowCost = 32;
constexpr uint64_t kBitmapCost = 512;
constexpr uint64_t kItemCost = 8;
constexpr uint64_t kPixelsDrawnPerUnit = 32;

uint64_t AreaCost(Size size)
{
    // An overflowing product becomes the largest value, which SpendOnBitmap refuses before it adds
    // to it.
    return CheckedProduct<uint64_t>(size.width + kRowCost, size.height).value_or(UINT64_MAX);
}

} // namespace

CWorkBudget::CWorkBudget(Size page)
    : m_largestBitmap(kBaseAllowance + kPagesInOneBitmap * AreaCost(page)),
      m_left(kBaseAllowance + kPagesOfWork * AreaCost(page))
{
}

void CWorkBudget::GrantForData(size_t bytes)
{
    m_left += kAllowancePerByte * bytes;
}

ResultCode CWorkBudget::CreateBitmap(CJbig2Bitmap& bitmap, Size size)
{
    RETURN_IF_FAILED(SpendOnBitmap(size));
    return bitmap.Create(size);
}

ResultCode CWorkBudget::SpendOnBitmap(Size size)
{
    if (AreaCost(size) > m_largestBitmap)
        return kJbig2Failed;
    return Spend(kBitmapCost + AreaCost(size));
}

ResultCode CWorkBudget::SpendOnDrawing(Size size)
{
    // A symbol of 32 x 32 costs 8 + 64 * 32 / 32 = 72.
    return Spend(kItemCost + AreaCost(size) / kPixelsDrawnPerUnit);
}

ResultCode CWorkBudget::SpendOnItems(uint64_t count)
{
    return Spend(kItemCost * count);
}

ResultCode CWorkBudget::Spend(uint64_t cost)
{
    // Comparing first keeps the unsigned remainder from wrapping. A refused cost leaves it
    // unchanged.
    if (cost > m_left)
        return kJbig2Failed;
    m_left -= cost;
    return kOk;
}

} // namespace jbig2
