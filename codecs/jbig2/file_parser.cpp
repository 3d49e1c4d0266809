/*
 * Parses a JBIG2 file, or bare segments, as a state machine over input that may break off
 * anywhere. The header steps take a whole header or nothing, while segment data is handed to its
 * segment as it comes. Bytes that no step took stay in m_pending and are tried again with the next
 * piece. The states are ordered: those before Complete accept input, and those after it are
 * failures.
 */
#include "codecs/jbig2/file_parser.h"

#include "codecs/jbig2/file_header.h"

namespace jbig2
{

CJbig2Parser::CJbig2Parser(CJbig2Document& document, Jbig2Input input)
    : m_document(document), m_state(input == Jbig2Input::Segments ? State::SegmentHeader : State::FileHeader)
{
}

ResultCode CJbig2Parser::ParseInput(ByteSpan piece)
{
    if (m_state < State::Complete && Failed(CatchOutOfMemory(kJbig2Failed, [&] { return Consume(piece); })))
        m_state = State::LostInput;
    if (m_state == State::Complete)
        return kJbig2FileComplete;
    return m_state < State::Complete ? kOk : kJbig2Failed;
}

ResultCode CJbig2Parser::Consume(ByteSpan piece)
{
    if (!m_pending.AppendRange(piece))
        return kJbig2Failed;
    ByteSpan input = m_pending.Span();
    while (Step(input))
    {
    }
    // `input` is now what the steps left of m_pending: with 100 bytes pending and 12 left, the
    // first 88 go.
    m_pending.RemoveAt(0, m_pending.Count() - static_cast<uint32_t>(input.size()));
    return kOk;
}

bool CJbig2Parser::Step(ByteSpan& input)
{
    switch (m_state)
    {
    case State::FileHeader:
        return ParseFileHeader(input);
    case State::SegmentHeader:
        return ParseSegmentHeader(input);
    case State::SegmentData:
        return ParseSegmentData(input);
    default:
        return false;
    }
}

bool CJbig2Parser::ParseFileHeader(ByteSpan& input)
{
    ByteReader in(input, kJbig2Failed);
    const ByteSpan id = in.Bytes(kJbig2FileId.size());
    const uint32_t flags = in.Byte();
    if (Succeeded(in.Status()) && !std::ranges::equal(id, kJbig2FileId))
    {
        m_state = State::WrongFile;
        return false;
    }

    // Pages are counted from their segments.
    if (!kFileLacksPageCount.Of(flags))
        in.Skip(sizeof(uint32_t));
    if (Failed(in.Status()))
        return false;
    // Input is taken only here, so a header that breaks off is read from its start again next
    // time.
    input = in.Rest();
    m_sequential = kFileIsSequential.Of(flags);
    m_state = State::SegmentHeader;
    return true;
}

bool CJbig2Parser::ParseSegmentHeader(ByteSpan& input)
{
    SegmentHeader header;
    const size_t length = header.ParseHeader(input);
    if (length == 0)
        return false;
    input = input.subspan(length);
    // When all headers come first, the end-of-file segment marks the last of them.
    if (m_sequential || header.type == SegmentType::EndOfFile)
        m_state = State::SegmentData;
    m_document.CreateSegment(std::move(header));
    return true;
}

bool CJbig2Parser::ParseSegmentData(ByteSpan& input)
{
    CJbig2Segment& segment = *m_document.Segments()[m_receiving];
    if (Failed(segment.ReceiveData(input)))
    {
        m_state = State::LostInput;
        return false;
    }
    if (!segment.HasAllData())
        return false;
    // In sequential order the index catches up after each segment, and a header follows. Otherwise
    // data follows data: with 3 segments, the index reaches 3 and the input is complete.
    if (++m_receiving == m_document.Segments().size())
        m_state = m_sequential ? State::SegmentHeader : State::Complete;
    return true;
}

} // namespace jbig2
