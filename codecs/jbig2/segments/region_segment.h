// What the segments that place a bitmap on a page have in common (T.88 7.4.1).
#pragma once

#include "codecs/jbig2/segments/segment.h"

namespace jbig2
{

// Where a region lies on its page, and how it is drawn there.
struct RegionPlacement
{
    Size size;
    Point at;
    Operator op = Operator::Or;
};

class CJbig2RegionSegment : public CJbig2Segment
{
public:
    using CJbig2Segment::CJbig2Segment;

    // What a decoded intermediate region keeps for its refinement; null for any other.
    const CJbig2Bitmap* IntermediateBitmap() const { return IsImmediate() ? nullptr : &m_bitmap; }

    bool IsImmediate() const;

    // Where the region will be drawn, read before it is decoded. Empty when its data is too short to tell.
    virtual std::optional<RegionPlacement> Placement() const;

protected:
    static constexpr uint32_t kRegionInfoBytes = 17;

    // Reads what follows the region information, and draws into m_bitmap. What it drew before failing is shown.
    virtual ResultCode DecodeRegion(CJbig2Page& page, ByteReader& in) = 0;
    virtual ResultCode EncodeRegion(ByteBuffer&) { return kOk; }

    ResultCode CreateBitmap(CJbig2Page& page, bool black = false);

    Size m_size;
    Point m_position;
    CJbig2Bitmap m_bitmap;

private:
    bool UsesReferredSegments() const final { return true; }
    ResultCode DecodeData(CJbig2Page& page, ByteReader& in) final;
    ResultCode EncodeData(CJbig2Page& page, ByteBuffer& data) final;
    static RegionPlacement ReadRegionInfo(ByteReader& in);
    void WriteRegionInfo(ByteWriter& out) const;

    Operator m_externalOperator = Operator::Or;
};

} // namespace jbig2
