// LZW as TIFF stores it: codes of 9 to 12 bits, most significant bit first. The decoder also recognises the old
// bit-reversed variant. The caller gives the buffer that the answer asks for and calls again.
#pragma once

#include "codecs/lzw/lzw_decoder.h"
#include "codecs/lzw/lzw_encoder.h"

class CLzwCoder : public CMemObject
{
public:
    void SetInput(ByteSpan data) { m_input = {data}; }

    // The coder works in whole words, and so may overwrite a few bytes of `room` beyond those it has produced.
    void SetOutput(MutableByteSpan room) { m_output = {room}; }

    // The bytes consumed from and produced into the current buffers.
    uint32_t InputPos() const { return static_cast<uint32_t>(m_input.position); }
    uint32_t OutputPos() const { return static_cast<uint32_t>(m_output.position); }

    // The Begin calls answer false when memory is exhausted.
    [[nodiscard]] bool BeginDecode(bool earlyChange);
    [[nodiscard]] LzwStatus Decode();

    [[nodiscard]] bool BeginEncode();
    [[nodiscard]] LzwStatus Encode();

    // No input follows the current buffer: Encode finishes the data when that is used up.
    void SetEndOfInput() { m_endOfInput = true; }

private:
    Owned<lzw::Decoder> m_decoder; // each is made by its first Begin call
    Owned<lzw::Encoder> m_encoder;
    LzwInput m_input;
    LzwOutput m_output;
    bool m_endOfInput = false;
};

// The coder always works on its caller's buffers.
using CLzwBufferCoder = CLzwCoder;
