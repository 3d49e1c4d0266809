// Decodes the coefficients of one block: the sequential procedure (T.81 F.2.2) and the four progressive ones (G.1.2).
// A code and the bits that follow it are consumed together or not at all, so each procedure can stop when the bits run
// out, and goes on from its EntropyState when it is called again for the same block.
#pragma once

#include "codecs/jpeg/decoder/block.h"
#include "codecs/jpeg/decoder/huffman.h"
#include "codecs/jpeg/decoder/input.h"
#include "codecs/jpeg/decoder/segments.h"

namespace jpeg
{

// What the blocks of one component are coded with in a scan.
struct ComponentCoding
{
    const CJpegHuffDecoder* dcTable = nullptr;
    const CJpegHuffDecoder* acTable = nullptr; // may be null in the sequential procedure
    int16_t prediction = 0;
};

struct EntropyState
{
    BitBuffer buffer;
    uint32_t first = 0; // the band, in zig-zag order
    uint32_t last = 0;
    uint32_t lowBit = 0;
    uint32_t k = 0;            // the next coefficient; 0 between blocks
    uint32_t endOfBandRun = 0; // blocks without further codes

    // Refinement: a coefficient waits for its place behind a number of zeros.
    bool placing = false;
    uint32_t zerosToPass = 0;
    int32_t newValue = 0;
};

// Works on a copy of the state, which the compiler can keep in registers. Every procedure answers false when the bits
// run out; an invalid code is dropped.
class EntropyDecoder
{
public:
    EntropyDecoder(CJpegInput& input, EntropyState& state) : m_input(input), m_saved(state), m_state(state) {}
    EntropyDecoder(const EntropyDecoder&) = delete;
    EntropyDecoder& operator=(const EntropyDecoder&) = delete;
    ~EntropyDecoder() { m_saved = m_state; }

    bool Sequential(ComponentCoding& coding, Block& block)
    {
        uint32_t& k = m_state.k;
        if (k == 0)
        {
            if (!Predict(coding))
                return false;
            block[0] = coding.prediction;
            k = coding.acTable ? 1 : kBlockSize;
        }
        while (k < kBlockSize)
        {
            const HuffmanCode code = PeekCode(*coding.acTable);
            const Nibbles runAndSize(code.symbol);
            if (!SkipCode(code, runAndSize.low))
                return false;
            if (code.symbol == HuffmanCode::kInvalid) [[unlikely]]
                continue;
            k += runAndSize.high;
            if (code.symbol == kEndOfBlock || k >= kBlockSize)
                break;
            if (runAndSize.low != 0)
                block[kNaturalOrder[k]] = static_cast<int16_t>(ReceiveAndExtend(runAndSize.low));
            ++k;
        }
        k = 0;
        return true;
    }

    bool DcFirst(ComponentCoding& coding, Block& block)
    {
        if (!Predict(coding))
            return false;
        block[0] = static_cast<int16_t>(coding.prediction << m_state.lowBit);
        return true;
    }

    bool DcRefinement(ComponentCoding&, Block& block)
    {
        if (!HasBit())
            return false;
        block[0] = static_cast<int16_t>(block[0] | Receive(1) << m_state.lowBit);
        return true;
    }

    bool AcFirst(ComponentCoding& coding, Block& block)
    {
        uint32_t& k = m_state.k;
        k = std::max(k, m_state.first);
        while (m_state.endOfBandRun == 0 && k <= m_state.last)
        {
            const HuffmanCode code = PeekCode(*coding.acTable);
            const Nibbles runAndSize(code.symbol);
            if (!SkipCode(code, EndsBand(runAndSize) ? runAndSize.high : runAndSize.low))
                return false;
            if (code.symbol == HuffmanCode::kInvalid) [[unlikely]]
                continue;
            k += runAndSize.high;
            if (runAndSize.low != 0)
                block[kNaturalOrder[k]] = static_cast<int16_t>(ReceiveAndExtend(runAndSize.low) << m_state.lowBit);
            else if (EndsBand(runAndSize))
                ReadEndOfBandRun(runAndSize.high);
            ++k;
        }
        return FinishBand();
    }

    bool AcRefinement(ComponentCoding& coding, Block& block)
    {
        m_state.k = std::max(m_state.k, m_state.first);
        while (m_state.k <= m_state.last)
        {
            while (m_state.endOfBandRun == 0 && !m_state.placing)
            {
                if (!ReadRefinementCode(*coding.acTable))
                    return false;
            }
            if (!CorrectAndPlace(block))
                return false;
        }
        m_state.placing = false;
        return FinishBand();
    }

private:
    static constexpr uint32_t kEndOfBlock = 0x00;
    static constexpr uint32_t kLongestRun = 15;
    static constexpr uint32_t kMaxDcCategory = 16;

    static bool EndsBand(Nibbles runAndSize) { return runAndSize.low == 0 && runAndSize.high != kLongestRun; }

    bool HasBit()
    {
        if (m_state.buffer.count == 0)
            m_state.buffer = m_input.Refill(m_state.buffer);
        return m_state.buffer.count != 0;
    }

    HuffmanCode PeekCode(const CJpegHuffDecoder& table)
    {
        if (m_state.buffer.count < CJpegInput::kLongestItem)
            m_state.buffer = m_input.Refill(m_state.buffer);
        return table.Decode(static_cast<uint32_t>(m_state.buffer.bits >> (64 - CJpegHuffDecoder::kMaxLength)));
    }

    // Consumes the code only when the bits that follow it are there as well.
    bool SkipCode(HuffmanCode code, uint32_t followingBits)
    {
        if (code.length + followingBits > m_state.buffer.count) [[unlikely]]
            return false;
        Skip(code.length);
        return true;
    }

    void Skip(uint32_t count)
    {
        m_state.buffer.bits <<= count;
        m_state.buffer.count -= count;
    }

    // 0 to 16 bits.
    uint32_t Receive(uint32_t count)
    {
        const uint32_t value = static_cast<uint32_t>(m_state.buffer.bits >> 48) >> (16 - count);
        Skip(count);
        return value;
    }

    // 1 to 16 bits; a first bit of 0 marks a negative number.
    int32_t ReceiveAndExtend(uint32_t count)
    {
        const auto whenNegative = static_cast<int32_t>(~static_cast<int64_t>(m_state.buffer.bits) >> 63);
        return static_cast<int32_t>(Receive(count)) + (whenNegative & (1 - (1 << count)));
    }

    bool Predict(ComponentCoding& coding)
    {
        for (;;)
        {
            const HuffmanCode code = PeekCode(*coding.dcTable);
            const bool valid = code.symbol <= kMaxDcCategory;
            if (!SkipCode(code, valid ? code.symbol : 0))
                return false;
            if (!valid)
                continue;
            if (code.symbol != 0)
                coding.prediction = static_cast<int16_t>(coding.prediction + ReceiveAndExtend(code.symbol));
            return true;
        }
    }

    // The run includes the block at hand.
    void ReadEndOfBandRun(uint32_t bits) { m_state.endOfBandRun = (1u << bits) + Receive(bits); }

    bool FinishBand()
    {
        m_state.k = 0;
        if (m_state.endOfBandRun != 0)
            --m_state.endOfBandRun;
        return true;
    }

    bool ReadRefinementCode(const CJpegHuffDecoder& table)
    {
        const HuffmanCode code = PeekCode(table);
        const Nibbles runAndSize(code.symbol);
        if (!SkipCode(code, EndsBand(runAndSize) ? runAndSize.high : runAndSize.low != 0))
            return false;
        if (code.symbol == HuffmanCode::kInvalid) [[unlikely]]
            return true;
        if (EndsBand(runAndSize))
        {
            ReadEndOfBandRun(runAndSize.high);
            return true;
        }
        m_state.placing = true;
        m_state.zerosToPass = runAndSize.high;
        m_state.newValue = runAndSize.low != 0 ? ReceiveAndExtend(1) << m_state.lowBit : 0;
        return true;
    }

    // Gives each coefficient that is not zero its correction bit, up to the place of the new one or the band's end.
    bool CorrectAndPlace(Block& block)
    {
        for (uint32_t& k = m_state.k; k <= m_state.last; ++k)
        {
            int16_t& coefficient = block[kNaturalOrder[k]];
            if (coefficient != 0)
            {
                if (!HasBit())
                    return false;
                const int32_t correction = static_cast<int32_t>(Receive(1) << m_state.lowBit) & ~coefficient;
                coefficient = static_cast<int16_t>(coefficient + (coefficient > 0 ? correction : -correction));
            }
            else if (m_state.placing && m_state.zerosToPass-- == 0)
            {
                coefficient = static_cast<int16_t>(m_state.newValue);
                m_state.placing = false;
                ++k;
                break;
            }
        }
        return true;
    }

    CJpegInput& m_input;
    EntropyState& m_saved;
    EntropyState m_state;
};

} // namespace jpeg
