// The segment that corrects an intermediate region, or a part of the page (T.88 7.4.7).
#pragma once

#include "codecs/jbig2/segments/region_segment.h"

namespace jbig2
{

class CJbig2RefinementRegion final : public CJbig2RegionSegment
{
public:
    using CJbig2RegionSegment::CJbig2RegionSegment;

private:
    ResultCode DecodeRegion(CJbig2Page& page, ByteReader& in) override;
};

} // namespace jbig2
