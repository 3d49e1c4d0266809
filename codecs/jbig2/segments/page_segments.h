// The segments that give a page its size (T.88 7.4.8 and 7.4.10).
#pragma once

#include "codecs/jbig2/segments/segment.h"

namespace jbig2
{

class CJbig2PageInfoSegment final : public CJbig2Segment
{
public:
    using CJbig2Segment::CJbig2Segment;

private:
    ResultCode DecodeData(CJbig2Page& page, ByteReader& in) override;
    ResultCode EncodeData(CJbig2Page& page, ByteBuffer& data) override;
};

class CJbig2EndOfStripeSegment final : public CJbig2Segment
{
public:
    using CJbig2Segment::CJbig2Segment;

private:
    ResultCode DecodeData(CJbig2Page& page, ByteReader& in) override;
};

} // namespace jbig2
