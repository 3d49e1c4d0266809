// The segment that draws a grid of patterns, picked by the values of a grey-scale image (T.88 6.6 and 7.4.5).
#pragma once

#include "codecs/jbig2/segments/region_segment.h"

namespace jbig2
{

class CJbig2HalftoneRegion final : public CJbig2RegionSegment
{
public:
    using CJbig2RegionSegment::CJbig2RegionSegment;

private:
    ResultCode DecodeRegion(CJbig2Page& page, ByteReader& in) override;
};

} // namespace jbig2
