// The segment that defines a pattern for each grey value of a halftone region (T.88 6.7 and 7.4.4).
#pragma once

#include "codecs/jbig2/segments/segment.h"

namespace jbig2
{

class CJbig2PatternDictionary final : public CJbig2Segment
{
public:
    using CJbig2Segment::CJbig2Segment;

    Size PatternSize() const { return m_patternSize; }
    uint32_t PatternCount() const { return m_patternCount; }

    // A value without a pattern draws nothing.
    void Draw(uint32_t grey, CJbig2Bitmap& target, Point to, Operator op) const
    {
        target.Compose(m_patterns, {int64_t{grey} * m_patternSize.width, 0}, m_patternSize, to, op);
    }

private:
    ResultCode DecodeData(CJbig2Page& page, ByteReader& in) override;

    Size m_patternSize;
    uint32_t m_patternCount = 0;
    CJbig2Bitmap m_patterns; // side by side
};

} // namespace jbig2
