// Hands a page's rows on as its generic regions are decoded, top to bottom, so that a page that is one region across
// it, or a stack of stripes, is never held whole: only a band of a region's rows, and the rows above the band that its
// template reads.
#pragma once

#include "codecs/jbig2/bitmap.h"

namespace jbig2
{

class CJbig2PageRows
{
public:
    // The rows that no region reaches are black or white, as the page says.
    CJbig2PageRows(Jbig2RowSink& sink, Size page, bool black) : m_sink(sink), m_page(page), m_black(black) {}

    // What a region of this size may hold at once when its template reads `rowsAbove` rows above a row.
    static uint64_t BytesHeld(Size region, uint32_t rowsAbove);

    // Takes the rows of a region across the page from row `top`, which no earlier region reached, as
    // `decodeRow(CJbig2Bitmap& rows, uint32_t y)` decodes them. Rows below the page are decoded, for the region's
    // answer, and dropped.
    template <typename DecodeRow>
    ResultCode TakeRegion(uint32_t top, Size size, uint32_t rowsAbove, DecodeRow&& decodeRow)
    {
        RETURN_IF_FAILED(BeginRegion(top, size, rowsAbove));
        for (uint32_t y = 0; y < size.height; ++y)
        {
            RETURN_IF_FAILED(MakeRoomForRow());
            decodeRow(m_band, m_bandRows++);
        }
        return EndRegion();
    }

    // Gives the rows after the last region. Answers the sink's first failure, if any.
    ResultCode Finish();

private:
    ResultCode BeginRegion(uint32_t top, Size size, uint32_t rowsAbove);
    ResultCode MakeRoomForRow();
    ResultCode EndRegion();

    // Hands the band's rows from `first` on, as far as the page goes.
    ResultCode HandBand(uint32_t first);
    ResultCode HandBlankRowsTo(uint32_t end);
    ResultCode Hand(uint32_t count, const uint8_t* rows, uint32_t stride);

    Jbig2RowSink& m_sink;
    Size m_page;
    bool m_black;
    uint32_t m_next = 0; // the first row that the sink has not had
    ResultCode m_sinkResult = kOk;

    CJbig2Bitmap m_band;
    uint32_t m_rowsAbove = 0;
    uint32_t m_bandTop = 0;  // the page row of the band's first row; may lie below the page
    uint32_t m_bandRows = 0; // those decoded
    uint32_t m_handed = 0;   // those of them that went to the sink before
    CJbig2Bitmap m_blankRow;
};

} // namespace jbig2
