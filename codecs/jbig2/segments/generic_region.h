// The segment that holds a bitmap coded pixel by pixel (T.88 7.4.6).
#pragma once

#include "codecs/jbig2/segments/region_segment.h"

namespace jbig2
{

class CJbig2GenericRegion final : public CJbig2RegionSegment
{
public:
    using CJbig2RegionSegment::CJbig2RegionSegment;

    // What the segment is to encode.
    void SetContent(CJbig2Bitmap bitmap, Point position);

    ResultCode ReceiveData(ByteSpan& input) override;

private:
    bool HasReachedEndMarker() const;
    ResultCode DecodeRegion(CJbig2Page& page, ByteReader& in) override;
    ResultCode EncodeRegion(ByteBuffer& data) override;

    bool m_endsWithRowCount = false;
};

} // namespace jbig2
