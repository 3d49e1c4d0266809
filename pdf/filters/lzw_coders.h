// The coders of the LZW filter. Run takes from the front of its input, puts at the front of its output, shortens both,
// and answers kCodecNeedInput, kCodecNeedOutput or kCodecEndOfData. They number, read, spell and find their codes
// with LZW's own pieces, as TIFF's coder does, and keep this filter's rules: a code beyond the table stands for the
// next string, the encoder follows EarlyChange, and the data ends at the byte that holds the end code.
#pragma once

#include "codecs/lzw/lzw_dictionary.h"
#include "codecs/lzw/lzw_strings.h"
#include "codecs/lzw/lzw_types.h"
#include "foundation/result.h"

class LzwDecoderState : public CMemObject
{
public:
    explicit LzwDecoderState(bool earlyChange);

    // Fails with kPdfStreamCorrupted when the first code after a clear code is not a byte.
    ResultCode Run(ByteSpan& input, MutableByteSpan& output);

private:
    static constexpr uint32_t kNoCode = UINT32_MAX;

    enum class BitOrder
    {
        Undecided,
        MostSignificantFirst,
        LeastSignificantFirst,
    };

    ResultCode Decode(LzwInput& input, MutableByteSpan& output);
    bool ReadCode(LzwInput& input, uint32_t& code);
    bool DecideOrder(LzwInput& input);
    template <std::endian Order>
    bool ReadCodeIn(LzwInput& input, uint32_t& code);
    ResultCode TakeCode(uint32_t code);

    lzw::CodeSpace m_codes;
    uint32_t m_earlyChange;
    BitOrder m_order = BitOrder::Undecided;
    uint64_t m_bitBuffer = 0;
    uint32_t m_bitCount = 0;
    uint32_t m_previous = kNoCode;
    bool m_ended = false;
    ByteSpan m_pending; // of m_string
    lzw::StringTable m_table;
    uint8_t m_string[lzw::kCodeCount + lzw::StringTable::kSpillBytes];
};

class LzwEncoderState : public CMemObject
{
public:
    explicit LzwEncoderState(bool earlyChange);

    // With `finish`, ends the data once the input is used up.
    ResultCode Run(ByteSpan& input, MutableByteSpan& output, bool finish);

private:
    static constexpr uint32_t kNoCode = UINT32_MAX;

    void TakeByte(uint8_t byte);
    void PutCode(uint32_t code);
    void ClearTable();
    void PutEnd();

    lzw::CodeSpace m_codes; // ahead of the decoder's by the string that the code just put defines
    uint32_t m_earlyChange;
    uint64_t m_bitBuffer = 0;
    uint32_t m_bitCount = 0;
    uint32_t m_current = kNoCode;
    bool m_ended = false;
    lzw::Dictionary m_strings;
};
