// Turns input that arrives in pieces into the segments of a document (T.88 Annex D).
#pragma once

#include "codecs/jbig2/document.h"

namespace jbig2
{

class CJbig2Parser : public CMemObject
{
public:
    CJbig2Parser(CJbig2Document& document, Jbig2Input input);

    // kOk while more may follow, kJbig2FileComplete, or a failure that every later call answers too.
    ResultCode ParseInput(ByteSpan piece);

    // Whether some input could not be kept for lack of memory.
    bool HasLostInput() const { return m_state == State::LostInput; }

private:
    enum class State
    {
        FileHeader,
        SegmentHeader,
        SegmentData,
        Complete,
        WrongFile,
        LostInput,
    };

    // These take what they can from the front of `input`, and answer whether parsing can go on.
    bool Step(ByteSpan& input);
    bool ParseFileHeader(ByteSpan& input);
    bool ParseSegmentHeader(ByteSpan& input);
    bool ParseSegmentData(ByteSpan& input);

    ResultCode Consume(ByteSpan piece);

    CJbig2Document& m_document;
    State m_state;
    bool m_sequential = true; // or else all headers come first, then all data
    size_t m_receiving = 0;   // the index of the segment whose data is next
    ByteBuffer m_pending;     // the start of a header
};

} // namespace jbig2
