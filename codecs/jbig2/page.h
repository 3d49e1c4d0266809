// The record of one page: its size, its segments and its bitmap (T.88 section 8).
#pragma once

#include "codecs/jbig2/page_rows.h"
#include "codecs/jbig2/segments/region_segment.h"
#include "codecs/jbig2/work_budget.h"

namespace jbig2
{

class CJbig2Page
{
public:
    const Jbig2PageInfo& Info() const { return m_info; }
    CJbig2Bitmap& Bitmap() { return m_bitmap; }
    CWorkBudget& Budget() { return m_budget; }

    void Attach(CJbig2Segment& segment) { m_segments.push_back(&segment); }

    // Only a page's first description counts.
    void Describe(const Jbig2PageInfo& info, bool black);

    // Counts only while the page's height is unknown.
    ResultCode EndStripe(uint32_t lastRow);

    // Settles the size. A page of unknown height gets it from all its stripes, before anything is drawn.
    ResultCode PrepareSize();

    // Draws an immediate region, which is consumed. Fails when the page's bitmap cannot be made.
    ResultCode ComposeRegion(CJbig2Bitmap& region, Point at, Operator op);

    // While the page is decoded, its bitmap is made only when something is drawn that is not the first region that
    // covers it whole. A reader of its pixels makes it first.
    ResultCode MakeBitmap();

    // Goes on after a failing segment, and answers the first failure.
    ResultCode Decode();

    // The same, handing the rows to `sink`. A page that is drawn only in stripes is never held whole.
    ResultCode Decode(Jbig2RowSink& sink);

    // While a page is drawn only in stripes, where they go; null while it is drawn in its bitmap.
    CJbig2PageRows* Rows() { return m_rows; }

    // What decoding the page to a sink holds at once.
    uint64_t BytesHeld() const;

    ResultCode Encode();

private:
    static constexpr uint32_t kUnknownHeight = UINT32_MAX;

    ResultCode DecodeSegmentsOf(SegmentType type);
    ResultCode DecodeSegments();

    // Whether the page's only drawings are immediate generic regions that lie across it, each below the one before,
    // that keep their own pixels there, and that refer to nothing. Gives the largest band that their rows need.
    bool DrawsInStripes(uint64_t& bandBytes) const;

    bool m_described = false;
    Jbig2PageInfo m_info;
    bool m_black = false;
    uint32_t m_stripedRows = 0;
    Vector<CJbig2Segment*> m_segments;
    CJbig2Bitmap m_bitmap;
    bool m_blank = false; // nothing has been drawn since the bitmap was made
    CJbig2PageRows* m_rows = nullptr;
    CWorkBudget m_budget;
};

} // namespace jbig2
