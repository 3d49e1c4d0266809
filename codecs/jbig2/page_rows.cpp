#include "codecs/jbig2/page_rows.h"

#include "codecs/codec_results.h"

#include <algorithm>

namespace jbig2
{
namespace
{

// Enough rows that a band's hand-over costs little beside its decoding, and few beside the page's own window.
constexpr uint64_t kBandBytes = 1 << 20;

// The rows of a region that its band holds at once.
uint32_t BandHeight(Size region, uint32_t rowsAbove)
{
    const uint64_t rows = std::max<uint64_t>(kBandBytes / std::max(Jbig2RowBytes(region.width), 1U), 1);
    return static_cast<uint32_t>(std::min<uint64_t>(region.height, rowsAbove + rows));
}

} // namespace

uint64_t CJbig2PageRows::BytesHeld(Size region, uint32_t rowsAbove)
{
    return uint64_t{Jbig2RowBytes(region.width)} * BandHeight(region, rowsAbove);
}

ResultCode CJbig2PageRows::BeginRegion(uint32_t top, Size size, uint32_t rowsAbove)
{
    if (top < m_next)
        return kJbig2Failed;
    RETURN_IF_FAILED(HandBlankRowsTo(std::min(top, m_page.height)));
    RETURN_IF_FAILED(m_band.Create({size.width, BandHeight(size, rowsAbove)}));
    m_rowsAbove = rowsAbove;
    m_bandTop = top;
    m_bandRows = 0;
    m_handed = 0;
    return kOk;
}

// A full band goes to the sink, and its last rows move up to be read by the rows that follow.
ResultCode CJbig2PageRows::MakeRoomForRow()
{
    if (m_bandRows < m_band.Height())
        return kOk;
    RETURN_IF_FAILED(HandBand(m_handed));
    const uint32_t kept = std::min(m_rowsAbove, m_bandRows);
    const uint32_t rowBytes = m_band.RowBytes();
    uint8_t* const first = m_band.Row(0);
    std::copy_n(m_band.Row(m_bandRows - kept), size_t{kept} * rowBytes, first);
    std::fill(first + size_t{kept} * rowBytes, first + size_t{m_bandRows} * rowBytes, uint8_t{0});
    m_bandTop += m_bandRows - kept;
    m_bandRows = kept;
    m_handed = kept;
    return kOk;
}

ResultCode CJbig2PageRows::EndRegion()
{
    const ResultCode handed = HandBand(m_handed);
    m_band.Free();
    return handed;
}

ResultCode CJbig2PageRows::HandBand(uint32_t first)
{
    const uint32_t top = m_bandTop + first;
    if (top >= m_page.height || first >= m_bandRows)
        return kOk;
    const uint32_t count = std::min(m_bandRows - first, m_page.height - top);
    return Hand(count, m_band.Row(first), m_band.RowBytes());
}

ResultCode CJbig2PageRows::HandBlankRowsTo(uint32_t end)
{
    if (m_next >= end)
        return kOk;
    if (m_blankRow.IsEmpty())
    {
        RETURN_IF_FAILED(m_blankRow.Create({m_page.width, 1}));
        if (m_black)
            m_blankRow.Fill(true);
    }
    constexpr uint32_t kSameRow = 0;
    return Hand(end - m_next, m_blankRow.Row(0), kSameRow);
}

ResultCode CJbig2PageRows::Hand(uint32_t count, const uint8_t* rows, uint32_t stride)
{
    RETURN_IF_FAILED(m_sinkResult);
    m_sinkResult = m_sink.TakeRows(m_next, count, rows, stride);
    m_next += count;
    return m_sinkResult;
}

ResultCode CJbig2PageRows::Finish()
{
    RETURN_IF_FAILED(m_sinkResult);
    return HandBlankRowsTo(m_page.height);
}

} // namespace jbig2
