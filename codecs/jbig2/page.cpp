#include "codecs/jbig2/page.h"

#include "codecs/codec_results.h"

namespace jbig2
{
namespace
{

constexpr uint32_t kMaxStripeEndRow = 65535;

// Whether drawing onto a page of one colour leaves just the region's own pixels.
bool KeepsRegionAsItIs(Operator op, bool blackPage)
{
    switch (op)
    {
    case Operator::Or:
    case Operator::Xor:
        return !blackPage;
    case Operator::And:
    case Operator::Xnor:
        return blackPage;
    case Operator::Replace:
        return true;
    default:
        return false;
    }
}

} // namespace

void CJbig2Page::Describe(const Jbig2PageInfo& info, bool black)
{
    if (std::exchange(m_described, true))
        return;
    m_info = info;
    m_black = black;
}

ResultCode CJbig2Page::EndStripe(uint32_t lastRow)
{
    if (m_info.height != kUnknownHeight)
        return kOk;
    if (lastRow > kMaxStripeEndRow)
        return kJbig2Failed;
    m_stripedRows = std::max(m_stripedRows, lastRow + 1);
    return kOk;
}

ResultCode CJbig2Page::PrepareSize()
{
    if (!m_described)
        RETURN_IF_FAILED(DecodeSegmentsOf(SegmentType::PageInformation));
    if (m_info.width == 0 || m_info.height == 0)
        return kJbig2Failed;
    if (m_info.height != kUnknownHeight)
        return kOk;
    RETURN_IF_FAILED(DecodeSegmentsOf(SegmentType::EndOfStripe));
    if (m_stripedRows == 0)
        return kJbig2Failed;
    m_info.height = m_stripedRows;
    return kOk;
}

ResultCode CJbig2Page::DecodeSegmentsOf(SegmentType type)
{
    for (CJbig2Segment* segment : m_segments)
    {
        if (segment->Header().type == type)
            RETURN_IF_FAILED(segment->Decode(*this));
    }
    return kOk;
}

ResultCode CJbig2Page::MakeBitmap()
{
    if (!m_bitmap.IsEmpty())
        return kOk;
    m_blank = false;
    RETURN_IF_FAILED(m_bitmap.Create({m_info.width, m_info.height}));
    if (m_black)
        m_bitmap.Fill(true);
    return kOk;
}

// A region that covers a blank page whole, as a text region of a symbol-coded page or the one generic region of a
// scanned page does, becomes the page: that saves a pass over the page and the memory of a second one.
ResultCode CJbig2Page::ComposeRegion(CJbig2Bitmap& region, Point at, Operator op)
{
    const bool covers = at.x == 0 && at.y == 0 && region.Width() == m_info.width && region.Height() == m_info.height &&
                        !region.IsEmpty();
    if (m_blank && covers && KeepsRegionAsItIs(op, m_black))
    {
        m_blank = false;
        m_bitmap = std::exchange(region, {});
        return kOk;
    }
    const ResultCode made = MakeBitmap();
    if (Succeeded(made))
        m_bitmap.Compose(region, at, op);
    region.Free();
    return made;
}

ResultCode CJbig2Page::Decode()
{
    RETURN_IF_FAILED(PrepareSize());
    m_blank = m_bitmap.IsEmpty();
    m_budget = CWorkBudget({m_info.width, m_info.height});
    ResultCode firstFailure = kOk;
    for (CJbig2Segment* segment : m_segments)
    {
        // Memory that could not be had is told whatever failed before it.
        const ResultCode result = segment->Decode(*this);
        if (Succeeded(firstFailure) || result == kCodecOutOfMemory)
            firstFailure = result;
    }
    RETURN_IF_FAILED(MakeBitmap());
    return firstFailure;
}

ResultCode CJbig2Page::Encode()
{
    for (CJbig2Segment* segment : m_segments)
        RETURN_IF_FAILED(segment->Encode(*this));
    return kOk;
}

} // namespace jbig2
