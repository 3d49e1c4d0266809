// The base of all segments, and the class of those whose data means nothing to the codec.
#pragma once

#include "codecs/jbig2/bitmap.h"
#include "codecs/jbig2/segments/segment_header.h"

#include <optional>

namespace jbig2
{

class CJbig2Page;

class CJbig2Segment : public CMemObject
{
public:
    CJbig2Segment(CJbig2Document& owner, SegmentHeader header) : m_owner(owner), m_header(std::move(header)) {}
    virtual ~CJbig2Segment() = default;

    CJbig2Document& Owner() const { return m_owner; }
    const SegmentHeader& Header() const { return m_header; }
    ByteSpan Data() const { return m_data.Span(); }

    // Takes from the front of `input` what belongs to this segment.
    virtual ResultCode ReceiveData(ByteSpan& input);
    bool HasAllData() const { return m_received == m_header.dataLength; }

    // Decodes the segment on the first call, after those it refers to, and answers the same result ever after.
    ResultCode Decode(CJbig2Page& page) { return DecodeAtDepth(page, 0); }

    // Makes the segment's data, once.
    ResultCode Encode(CJbig2Page& page);

    // The referred-to segments of one class that can be found, in the header's order.
    template <typename Segment>
    Vector<const Segment*> Referred() const
    {
        Vector<const Segment*> found;
        for (const uint32_t number : m_header.referred)
        {
            if (const auto* segment = dynamic_cast<const Segment*>(Find(number)))
                found.push_back(segment);
        }
        return found;
    }

protected:
    virtual bool UsesReferredSegments() const { return false; }
    virtual ResultCode DecodeData(CJbig2Page&, ByteReader&) { return kOk; }
    virtual ResultCode EncodeData(CJbig2Page&, ByteBuffer&) { return kOk; }

    // For a segment that has found the end of data whose length was unknown.
    void SetDataLength(uint32_t length) { m_header.dataLength = length; }

private:
    CJbig2Segment* Find(uint32_t number) const;
    ResultCode DecodeAtDepth(CJbig2Page& page, uint32_t depth);
    ResultCode DecodeReferred(CJbig2Page& page, uint32_t depth);
    ResultCode DecodeOwnData(CJbig2Page& page);
    ResultCode EncodeReferred(CJbig2Page& page);

    CJbig2Document& m_owner;
    SegmentHeader m_header;
    ByteBuffer m_data;
    uint32_t m_received = 0;
    std::optional<ResultCode> m_decoded;
    bool m_encoded = false;
};

} // namespace jbig2
