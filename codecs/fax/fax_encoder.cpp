#include "codecs/fax/fax_encoder.h"

#include "codecs/fax/fax_code_writer.h"
#include "foundation/bit_reader.h"

namespace fax
{
namespace
{

constexpr uint32_t kWordBits = 32;

// Lists the columns at which the pixels that it is shown change their colour.
struct ChangeFinder
{
    uint32_t* next;
    uint32_t column;
    uint64_t colour; // the bit of the last pixel, in every place

    // Takes the highest `count` bits, at least one.
    void Scan(uint64_t pixels, uint32_t count)
    {
        constexpr uint64_t kTopBit = uint64_t{1} << 63;
        if (pixels != colour)
        {
            uint64_t edges = (pixels ^ ((colour & kTopBit) | pixels >> 1)) & UINT64_MAX << (64 - count);
            for (; edges != 0; colour = ~colour)
            {
                const auto offset = static_cast<uint32_t>(std::countl_zero(edges));
                *next++ = column + offset;
                edges ^= kTopBit >> offset;
            }
        }
        column += count;
    }
};

// Consumes `count` pixels, and looks at no byte beyond them. Answers the end of the list.
uint32_t* FindChanges(ChangeFinder finder, FaxInput& input, uint32_t count)
{
    const uint8_t* bytes = input.data + input.bytePos;
    uint32_t skipped = input.bitPos;
    input.Advance(count);
    while (count != 0)
    {
        for (; skipped == 0 && count >= 64; count -= 64, bytes += sizeof(uint64_t))
            finder.Scan(LoadBe<uint64_t>(bytes), 64);
        if (const uint32_t taken = std::min(count, 8 - skipped); taken != 0)
        {
            finder.Scan(uint64_t{*bytes++} << (56 + std::exchange(skipped, 0)), taken);
            count -= taken;
        }
    }
    return finder.next;
}

// The colour of the run that ends at a change.
const RunCodes& CodesBefore(uint32_t changeIndex)
{
    return changeIndex % 2 == 0 ? kWhiteCodes : kBlackCodes;
}

// These take and answer the writer by value, which keeps it in registers.
CodeWriter PutRuns(CodeWriter writer, const uint32_t* coding, uint32_t columns)
{
    for (uint32_t a0 = 0, index = 0; a0 < columns; a0 = coding[index++])
        writer.PutRun(coding[index] - a0, CodesBefore(index));
    return writer;
}

CodeWriter PutModes(CodeWriter writer, const uint32_t* coding, const uint32_t* reference, uint32_t columns)
{
    ReferenceCursor above;
    for (uint32_t a0 = 0, index = 0; a0 < columns; above.MoveTo(a0))
    {
        const uint32_t* found = above.FindB1(reference);
        const uint32_t a1 = coding[index];
        const uint32_t a2 = coding[index + 1];
        const uint32_t b1 = found[0];
        const uint32_t b2 = found[1];
        const auto verticalMode = uint64_t{a1} + kMaxVerticalOffset - b1;
        if (b2 < a1)
        {
            writer.Put(kModeCodes[kPassMode]);
            a0 = b2;
        }
        else if (verticalMode <= 2 * kMaxVerticalOffset && (b2 < columns || (a1 == b1 && a2 == b2)))
        {
            writer.Put(kModeCodes[verticalMode]);
            above.ChangeColour();
            a0 = a1;
            ++index;
        }
        else
        {
            writer.Put(kModeCodes[kHorizontalMode]);
            writer.PutRun(a1 - a0, CodesBefore(index));
            writer.PutRun(a2 - a1, CodesBefore(index + 1));
            a0 = a2;
            index += 2;
        }
    }
    return writer;
}

// A change costs at most a mode, a make-up code and a terminating code; one above it at most half a pass mode; and
// very long runs a further make-up code for each 2560 pixels.
uint64_t MaxRowBytes(uint32_t changes, uint32_t changesAbove, uint32_t columns)
{
    constexpr uint32_t kFramingBytes = 32; // fill bits on both sides, EOLs, and the runs that end the row
    return uint64_t{changes} * 4 + changesAbove + columns / kMaxMakeUp * 2 + kFramingBytes + CodeWriter::kSlack;
}

} // namespace

void Encoder::Begin(const Format& format)
{
    m_format = format;
    m_progress = {};
    m_lines.Restart(format.columns);
}

FaxStatus Encoder::Encode(FaxInput& input, FaxOutput& output)
{
    for (;;)
    {
        const bool rowWasWaiting = m_progress.delivered < m_progress.staged;
        if (!Deliver(output))
            return FaxStatus::OutputFull;
        SkipPadding(input);
        if (m_progress.finished)
            return FaxStatus::Done;
        if (rowWasWaiting && m_format.Has(FaxOptions::RowPerCall))
            return FaxStatus::NeedInput;
        if (!ReadPixels(input))
            return FaxStatus::OutOfMemory;
        if (m_progress.column < m_format.columns)
            return FaxStatus::NeedInput;
        if (!Stage(m_format.columns != 0))
            return FaxStatus::OutOfMemory;
    }
}

FaxStatus Encoder::Finish(FaxOutput& output)
{
    while (Deliver(output))
    {
        if (m_progress.finished)
            return FaxStatus::Done;
        if (!Stage(false))
            return FaxStatus::OutOfMemory;
    }
    return FaxStatus::OutputFull;
}

void Encoder::SkipPadding(FaxInput& input)
{
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(m_progress.padding, input.BitsLeft()));
    input.Advance(count);
    m_progress.padding -= count;
}

bool Encoder::ReadPixels(FaxInput& input)
{
    const auto count =
        static_cast<uint32_t>(std::min<uint64_t>(m_format.columns - m_progress.column, input.BitsLeft()));
    if (!m_lines.Reserve(m_progress.changeCount, count, m_format.columns))
        return false;
    const bool lastBit = m_format.WhiteBit() == (m_progress.changeCount % 2 == 0);
    const ChangeFinder finder{m_lines.Coding() + m_progress.changeCount, m_progress.column, lastBit ? UINT64_MAX : 0};
    const uint32_t* end = FindChanges(finder, input, count);
    m_progress.changeCount = static_cast<uint32_t>(end - m_lines.Coding());
    m_progress.column += count;
    return true;
}

// Without a row, the data ends.
bool Encoder::Stage(bool withRow)
{
    const uint64_t needed = MaxRowBytes(m_progress.changeCount, m_lines.ReferenceCount(), m_format.columns);
    if (needed > m_stage.Count() && !m_stage.Resize(needed))
        return false;

    CodeWriter writer(m_stage.Data());
    if (withRow)
        PutRow(writer);
    const bool endMarker = m_format.Has(FaxOptions::EndMarker);
    m_progress.finished = !withRow || (endMarker && m_progress.rowCount == m_format.rows);
    for (uint32_t eol = 0; m_progress.finished && endMarker && eol < m_format.EndEols(); ++eol)
        PutEol(writer);
    writer.Flush();

    m_progress.staged = writer.BitsWritten();
    m_progress.delivered = 0;
    m_progress.position += static_cast<uint32_t>(m_progress.staged);
    return true;
}

void Encoder::PutRow(CodeWriter& writer)
{
    PutFill(writer);
    // Only a tag bit can tell a reader that every row of mixed coding is one-dimensional, and a tag needs its EOL.
    if (m_format.Has(FaxOptions::AlignedEol | FaxOptions::WriteEols) || m_format.HasTagBits())
        PutEol(writer);
    m_lines.CloseCoding(m_progress.changeCount, m_format.columns);
    writer = m_format.IsGroup4() ? PutModes(writer, m_lines.Coding(), m_lines.Reference(), m_format.columns)
                                 : PutRuns(writer, m_lines.Coding(), m_format.columns);
    PutFill(writer);

    m_lines.Advance(std::exchange(m_progress.changeCount, 0));
    m_progress.column = 0;
    m_progress.padding = m_format.RowPadding();
    ++m_progress.rowCount;
}

void Encoder::PutFill(CodeWriter& writer) const
{
    writer.PutBits(0, m_format.FillBits(m_progress.position + static_cast<uint32_t>(writer.BitsWritten())));
}

void Encoder::PutEol(CodeWriter& writer) const
{
    writer.Put(kEol);
    if (m_format.HasTagBits())
        writer.Put(kOneDimensionalTag);
}

// False when staged bits are left.
bool Encoder::Deliver(FaxOutput& output)
{
    BitReader codes(m_stage.Span());
    codes.Skip(m_progress.delivered);
    for (uint64_t left = std::min(m_progress.staged - m_progress.delivered, output.BitsLeft()); left != 0;)
    {
        uint8_t* next = output.data + output.bytePos;
        uint32_t count = kWordBits;
        if (output.bitPos == 0 && left >= kWordBits)
            StoreBe<uint32_t>(next, codes.Read(kWordBits));
        else
        {
            const uint32_t room = 8 - output.bitPos;
            count = static_cast<uint32_t>(std::min<uint64_t>(room, left));
            *next = static_cast<uint8_t>((*next & 0xFFu << room) | codes.Read(count) << (room - count));
        }
        output.Advance(count);
        left -= count;
    }
    m_progress.delivered = codes.BitPosition();
    return m_progress.delivered == m_progress.staged;
}

} // namespace fax
