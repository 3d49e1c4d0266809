// The segment that places the symbols of dictionaries (T.88 7.4.3).
#pragma once

#include "codecs/jbig2/segments/region_segment.h"

namespace jbig2
{

// A symbol's number, and the place of its top-left corner.
struct SymbolInstance
{
    uint32_t x;
    uint32_t y;
    uint32_t symbol;
};

class CJbig2TextRegion final : public CJbig2RegionSegment
{
public:
    using CJbig2RegionSegment::CJbig2RegionSegment;

    // What the segment is to encode. The symbols of an inverted region put their white pixels on a black ground.
    void SetContent(Size size, Vector<SymbolInstance> instances, bool inverted);

private:
    ResultCode DecodeRegion(CJbig2Page& page, ByteReader& in) override;
    ResultCode EncodeRegion(ByteBuffer& data) override;

    Vector<SymbolInstance> m_instances;
    bool m_inverted = false;
};

} // namespace jbig2
