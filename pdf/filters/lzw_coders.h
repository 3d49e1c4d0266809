// The coders of the LZW filter. Run takes from the front of its input, puts at the front of its output, shortens both,
// and answers kCodecNeedInput, kCodecNeedOutput or kCodecEndOfData.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/owned.h"
#include "foundation/result.h"

// How wide the codes are, which both sides work out from the number of codes that the decoder has defined.
class PdfLzwCodeWidth
{
public:
    static constexpr uint32_t kClearCode = 256;
    static constexpr uint32_t kEndCode = 257;
    static constexpr uint32_t kFirstFreeCode = 258;
    static constexpr uint32_t kCodeCount = 4096;

    explicit PdfLzwCodeWidth(bool earlyChange) : m_earlyChange(earlyChange) {}

    uint32_t Bits() const { return m_bits; }
    void Reset() { m_bits = kFewestBits; }

    void Follow(uint32_t decodersNextCode)
    {
        if (decodersNextCode + m_earlyChange >= 1u << m_bits && m_bits < kMostBits)
            ++m_bits;
    }

private:
    static constexpr uint32_t kFewestBits = 9;
    static constexpr uint32_t kMostBits = 12;

    uint32_t m_bits = kFewestBits;
    bool m_earlyChange;
};

class LzwDecoderState : public CMemObject
{
public:
    explicit LzwDecoderState(bool earlyChange) : m_width(earlyChange) {}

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

    bool ReadCode(ByteSpan& input, uint32_t& code);
    ResultCode TakeCode(uint32_t code);
    void Spell(uint32_t code);

    PdfLzwCodeWidth m_width;
    BitOrder m_order = BitOrder::Undecided;
    uint32_t m_bitBuffer = 0;
    uint32_t m_bitCount = 0;
    uint32_t m_previous = kNoCode;
    uint32_t m_next = PdfLzwCodeWidth::kFirstFreeCode;
    uint8_t m_firstByte = 0;
    bool m_ended = false;
    ByteSpan m_pending; // of m_string
    uint16_t m_prefix[PdfLzwCodeWidth::kCodeCount];
    uint8_t m_lastByte[PdfLzwCodeWidth::kCodeCount];
    uint8_t m_string[PdfLzwCodeWidth::kCodeCount];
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

    PdfLzwCodeWidth m_width;
    uint64_t m_bitBuffer = 0;
    uint32_t m_bitCount = 0;
    uint32_t m_current = kNoCode;
    uint32_t m_next = PdfLzwCodeWidth::kFirstFreeCode;
    bool m_ended = false;
    uint16_t m_extension[PdfLzwCodeWidth::kCodeCount][256] = {}; // of a code by a byte; 0 for none
    uint16_t* m_slotOfCode[PdfLzwCodeWidth::kCodeCount];         // so that clearing need not sweep 2 MB
};
