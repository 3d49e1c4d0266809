// The segment that holds a bitmap coded pixel by pixel (T.88 7.4.6).
#pragma once

#include "codecs/jbig2/coding/generic_coding.h"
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
    std::optional<RegionPlacement> Placement() const override;

private:
    // The bytes of the code; for a region of unknown length, without the row count after its end, which then
    // replaces `height`.
    ByteSpan ReadCodedBytes(ByteReader& in, uint32_t& height) const;

    bool HasReachedEndMarker() const;
    ResultCode DecodeRegion(CJbig2Page& page, ByteReader& in) override;
    ResultCode DecodeIntoPage(CJbig2Page& page, const std::optional<CJbig2GenericParams>& params, ByteSpan coded);
    ResultCode EncodeRegion(ByteBuffer& data) override;

    bool m_endsWithRowCount = false;
};

} // namespace jbig2
