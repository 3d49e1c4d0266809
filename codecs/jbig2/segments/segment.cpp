/*
 * Collects a segment's data and runs its decoding or encoding once, after that of the segments it
 * refers to. ReceiveData fills m_data piece by piece, and DecodeAtDepth walks the references,
 * calls DecodeData of the derived class and remembers the result. Encode walks them too, and lets
 * EncodeData fill m_data.
 */
#include "codecs/jbig2/segments/segment.h"

#include "codecs/codec_results.h"
#include "codecs/jbig2/document.h"

namespace jbig2
{
namespace
{

// Bounds the stack that a chain of referred-to segments takes.
constexpr uint32_t kMaxReferenceDepth = 256;

} // namespace

ResultCode CJbig2Segment::ReceiveData(ByteSpan& input)
{
    // With a length of 100, 60 bytes received and 50 offered, this takes 40 and leaves 10 for
    // whatever follows. An unknown length is the largest 32-bit value, so all input is taken.
    const size_t taken = std::min<size_t>(m_header.dataLength - m_received, input.size());
    if (!m_data.AppendRange(input.first(taken)))
        return kJbig2Failed;
    m_received += static_cast<uint32_t>(taken);
    input = input.subspan(taken);
    return kOk;
}

CJbig2Segment* CJbig2Segment::Find(uint32_t number) const
{
    return m_owner.FindSegment(number);
}

ResultCode CJbig2Segment::DecodeAtDepth(CJbig2Page& page, uint32_t depth)
{
    if (m_decoded)
        return *m_decoded;
    // This failure is not remembered, so a later call that reaches the segment by a shorter chain
    // can still decode it.
    if (depth > kMaxReferenceDepth)
        return kJbig2Failed;

    // This is what a reference that leads back here finds.
    m_decoded = kJbig2Failed;
    if (!UsesReferredSegments() || Succeeded(DecodeReferred(page, depth + 1)))
        m_decoded = DecodeOwnData(page);
    // The remembered result answers all later calls, so the raw bytes are no longer needed for
    // decoding.
    m_data.Free();
    return *m_decoded;
}

ResultCode CJbig2Segment::DecodeReferred(CJbig2Page& page, uint32_t depth)
{
    for (const uint32_t number : m_header.referred)
    {
        // Numbers that match no segment are skipped, but a segment that fails to decode fails its
        // user too.
        if (CJbig2Segment* segment = Find(number))
            RETURN_IF_FAILED(segment->DecodeAtDepth(page, depth));
    }
    return kOk;
}

// A segment that was cut short still draws what it has, but fails.
ResultCode CJbig2Segment::DecodeOwnData(CJbig2Page& page)
{
    page.Budget().GrantForData(m_data.Count());
    ByteReader in(Data(), kJbig2Failed);
    RETURN_IF_FAILED(CatchOutOfMemory(kCodecOutOfMemory, [&] { return DecodeData(page, in); }));
    return HasAllData() || m_header.dataLength == kUnknownLength ? kOk : kJbig2Failed;
}

ResultCode CJbig2Segment::Encode(CJbig2Page& page)
{
    // Marking first ends reference loops and keeps a shared segment from being written twice.
    if (std::exchange(m_encoded, true))
        return kOk;
    RETURN_IF_FAILED(EncodeReferred(page));
    RETURN_IF_FAILED(EncodeData(page, m_data));
    m_data.FreeExtra();
    // The length is known only now, so the header must be written after this.
    m_header.dataLength = m_data.Count();
    return kOk;
}

ResultCode CJbig2Segment::EncodeReferred(CJbig2Page& page)
{
    for (const uint32_t number : m_header.referred)
    {
        if (CJbig2Segment* segment = Find(number))
            RETURN_IF_FAILED(segment->Encode(page));
    }
    return kOk;
}

} // namespace jbig2
