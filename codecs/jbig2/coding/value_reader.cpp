/*
 * Reads the numbers, symbol numbers and refinement bitmaps of symbol dictionaries and text
 * regions, behind one interface for arithmetic and Huffman coding. The arithmetic reader draws
 * everything from one MQ decoder, while the Huffman reader takes table codes, plain bits and
 * byte-aligned blocks from one bit position. The first failed value sets m_failed, after which
 * list items come back out of band without further decoding.
 */
#include "codecs/jbig2/coding/value_reader.h"

#include <algorithm>

namespace jbig2
{
namespace
{

// The code lengths of symbols are themselves coded: run codes up to 31 are a length, the rest repeat one.
struct Repeat
{
    bool previous; // or else length 0
    uint32_t least;
    uint32_t extraBits;
};

// Code 32 repeats the previous length 3 to 6 times, 33 gives 3 to 10 zero lengths and 34 gives 11
// to 138.
constexpr Repeat kRepeats[] = {{true, 3, 2}, {false, 3, 3}, {false, 11, 7}};
constexpr uint32_t kFirstRepeatCode = 32;
constexpr uint32_t kRunCodeCount = kFirstRepeatCode + std::size(kRepeats);
constexpr uint32_t kRunCodeLengthBits = 4;

ResultCode ReadRunCodes(BitReader& bits, CJbig2HuffmanTable& table)
{
    std::array<Jbig2HuffmanLine, kRunCodeCount> lines;
    for (uint32_t code = 0; code < kRunCodeCount; ++code)
        lines[code] = {static_cast<uint8_t>(bits.Read(kRunCodeLengthBits)), 0, code};
    return table.Build(lines);
}

// `lines` has to come in empty, as its size is both the progress made and the number of the next
// symbol. A code of 5, then code 32 with extra bits of 2, give symbols 0 to 5 a length of 5.
ResultCode ReadCodeLengths(BitReader& bits, uint32_t symbolCount, Vector<Jbig2HuffmanLine>& lines)
{
    CJbig2HuffmanTable runCodes;
    RETURN_IF_FAILED(ReadRunCodes(bits, runCodes));
    while (lines.size() < symbolCount)
    {
        CodedValue code;
        RETURN_IF_FAILED(runCodes.Decode(bits, code));
        auto length = static_cast<uint8_t>(code.value_or(0));
        uint32_t count = 1;
        if (length >= kFirstRepeatCode)
        {
            const Repeat& repeat = kRepeats[length - kFirstRepeatCode];
            if (repeat.previous && lines.empty())
                return kJbig2Failed;
            length = repeat.previous ? lines.back().prefixLength : 0;
            count = repeat.least + bits.Read(repeat.extraBits);
        }
        // A repeat that runs past the last symbol is cut short.
        for (; count > 0 && lines.size() < symbolCount; --count)
            lines.push_back({length, 0, static_cast<int64_t>(lines.size())});
    }
    return kOk;
}

} // namespace

int64_t CValueReader::Read(Field field)
{
    const CodedValue value = ReadListItem(field);
    m_failed = m_failed || !value;
    return value.value_or(0);
}

CodedValue CArithmeticReader::ReadListItem(Field field)
{
    return m_failed ? kOutOfBand : m_coders[ToUnderlying(field)].Decode(m_decoder);
}

ResultCode CArithmeticReader::ReadRefinement(const CJbig2RefineParams& params, const Reference& reference,
                                             ContextArray& contexts, CJbig2Bitmap& target)
{
    DecodeRefinement(params, reference, contexts, m_decoder, target);
    return Status();
}

// The reader keeps a pointer to `table`, which therefore has to live as long as symbol numbers are
// read.
ResultCode CHuffmanReader::ReadSymbolIdTable(uint32_t symbolCount, CJbig2HuffmanTable& table)
{
    Vector<Jbig2HuffmanLine> lines;
    RETURN_IF_FAILED(ReadCodeLengths(m_bits, symbolCount, lines));
    m_bits.AlignToByte();
    RETURN_IF_FAILED(table.Build(lines));
    SetTable(Field::SymbolId, table);
    return kOk;
}

ByteSpan CHuffmanReader::ReadBytes(uint64_t count)
{
    m_bits.AlignToByte();
    // Taken before the skip, which moves on by the full count even when fewer bytes are left.
    const ByteSpan rest =
        m_data.subspan(static_cast<size_t>(std::min<uint64_t>(m_bits.BytesConsumed(), m_data.size())));
    m_bits.Skip(count * 8);
    return rest.first(static_cast<size_t>(std::min<uint64_t>(count, rest.size())));
}

CodedValue CHuffmanReader::ReadListItem(Field field)
{
    CodedValue value;
    m_failed = m_failed || Failed(m_tables[ToUnderlying(field)]->Decode(m_bits, value));
    return m_failed ? kOutOfBand : value;
}

uint32_t CHuffmanReader::ReadSymbolId()
{
    if (m_tables[ToUnderlying(Field::SymbolId)])
        return static_cast<uint32_t>(Read(Field::SymbolId));
    return m_bits.Read(m_idLength);
}

// Each refinement is an MQ code of its own, but the contexts carry on from the one before.
ResultCode CHuffmanReader::ReadRefinement(const CJbig2RefineParams& params, const Reference& reference,
                                          ContextArray& contexts, CJbig2Bitmap& target)
{
    const int64_t size = Read(Field::RefinementSize);
    if (m_failed || size < 0)
        return kJbig2Failed;
    // The block's size is known up front, so reading resumes behind it however many bytes the
    // decoder uses.
    CMqDecoder decoder(ReadBytes(size));
    DecodeRefinement(params, reference, contexts, decoder, target);
    return kOk;
}

} // namespace jbig2
