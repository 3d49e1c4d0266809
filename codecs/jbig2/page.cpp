#include "codecs/jbig2/page.h"

#include "codecs/codec_results.h"
#include "codecs/jbig2/document.h"
#include "codecs/jbig2/segments/generic_region.h"
#include "foundation/scope_exit.h"

namespace jbig2
{
namespace
{

constexpr uint32_t kMaxStripeEndRow = 65535;

// An adaptive pixel lies at most this far up.
constexpr uint32_t kMostRowsAbove = 128;

// Bound the references that are followed to learn whether a segment touches the page; past them it is taken to.
constexpr uint32_t kMostReferencesFollowed = 4096;
constexpr uint32_t kMostReferenceDepth = 256;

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

bool IsRefinement(SegmentType type)
{
    return type == SegmentType::IntermediateRefinement || type == SegmentType::ImmediateRefinement ||
           type == SegmentType::LosslessRefinement;
}

// Whether decoding the segment, or one that it refers to, draws on the page or reads it: an immediate region draws,
// and a refinement may read the page.
bool TouchesPage(const CJbig2Segment& segment, uint32_t depth, uint32_t& visitsLeft)
{
    if (depth > kMostReferenceDepth || visitsLeft == 0)
        return true;
    --visitsLeft;
    const auto* region = dynamic_cast<const CJbig2RegionSegment*>(&segment);
    if (region && (region->IsImmediate() || IsRefinement(segment.Header().type)))
        return true;
    for (const uint32_t number : segment.Header().referred)
    {
        const CJbig2Segment* referred = segment.Owner().FindSegment(number);
        if (referred && TouchesPage(*referred, depth + 1, visitsLeft))
            return true;
    }
    return false;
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
    if (m_rows)
        return kOk; // the region's rows went to the page as they were decoded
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
    const ResultCode result = DecodeSegments();
    RETURN_IF_FAILED(MakeBitmap());
    return result;
}

ResultCode CJbig2Page::Decode(Jbig2RowSink& sink)
{
    RETURN_IF_FAILED(PrepareSize());
    uint64_t bandBytes = 0;
    if (!m_bitmap.IsEmpty() || !DrawsInStripes(bandBytes))
    {
        const ResultCode result = Decode();
        const ScopeExit release([&] { m_bitmap.Free(); });
        if (m_bitmap.IsEmpty())
            return result;
        RETURN_IF_FAILED(sink.TakeRows(0, m_bitmap.Height(), m_bitmap.Row(0), m_bitmap.RowBytes()));
        return result;
    }

    CJbig2PageRows rows(sink, {m_info.width, m_info.height}, m_black);
    m_rows = &rows;
    const ScopeExit drawn([&] { m_rows = nullptr; });
    const ResultCode result = DecodeSegments();
    RETURN_IF_FAILED(rows.Finish());
    return result;
}

ResultCode CJbig2Page::DecodeSegments()
{
    m_budget = CWorkBudget({m_info.width, m_info.height});
    ResultCode firstFailure = kOk;
    for (CJbig2Segment* segment : m_segments)
    {
        // Memory that could not be had is told whatever failed before it.
        const ResultCode result = segment->Decode(*this);
        if (Succeeded(firstFailure) || result == kCodecOutOfMemory)
            firstFailure = result;
    }
    return firstFailure;
}

bool CJbig2Page::DrawsInStripes(uint64_t& bandBytes) const
{
    bandBytes = 0;
    uint32_t visitsLeft = kMostReferencesFollowed;
    int64_t reached = 0;
    for (const CJbig2Segment* segment : m_segments)
    {
        const auto* generic = dynamic_cast<const CJbig2GenericRegion*>(segment);
        if (!generic || !generic->IsImmediate())
        {
            if (TouchesPage(*segment, 0, visitsLeft))
                return false;
            continue;
        }
        const std::optional<RegionPlacement> placement = generic->Placement();
        if (!placement || !segment->Header().referred.empty() || placement->at.x != 0 || placement->at.y < reached ||
            placement->size.width != m_info.width || !KeepsRegionAsItIs(placement->op, m_black))
            return false;
        reached = placement->at.y + placement->size.height;
        bandBytes = std::max(bandBytes, CJbig2PageRows::BytesHeld(placement->size, kMostRowsAbove));
    }
    return true;
}

uint64_t CJbig2Page::BytesHeld() const
{
    const uint64_t rowBytes = Jbig2RowBytes(m_info.width);
    uint64_t bandBytes = 0;
    if (DrawsInStripes(bandBytes))
        return bandBytes + rowBytes; // and a row of the page's colour for the rows between
    return rowBytes * m_info.height;
}

ResultCode CJbig2Page::Encode()
{
    for (CJbig2Segment* segment : m_segments)
        RETURN_IF_FAILED(segment->Encode(*this));
    return kOk;
}

} // namespace jbig2
