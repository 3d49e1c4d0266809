/*
 * Reads one row's codes into the columns where its colour changes, and can stop for want of input
 * after any code. Decode sends a one-dimensional row to DecodeRuns and others to DecodeModes,
 * which measures against the row above and calls DecodeRun for horizontal modes. Position, change
 * count and pending runs stay in the members, so the next call goes on from there.
 */
#include "codecs/fax/fax_row_decoder.h"

namespace fax
{
namespace
{

template <uint32_t Bits>
constexpr CodeTable<Bits> MakeRunTable(const RunCodes& codes)
{
    CodeTable<Bits> table;
    for (uint32_t run = 0; run < kMakeUpStep; ++run)
        table.Add(codes.terminating[run], run);
    // Index 0 holds the code for a run of kMakeUpStep itself, hence the minus one.
    for (uint32_t run = kMakeUpStep; run <= kMaxMakeUp; run += kMakeUpStep)
        table.Add(codes.makeUp[run / kMakeUpStep - 1], run);
    return table;
}

constexpr auto kWhiteTable = MakeRunTable<12>(kWhiteCodes);
constexpr auto kBlackTable = MakeRunTable<13>(kBlackCodes);
constexpr auto kModeTable = [] {
    CodeTable<7> table;
    for (uint32_t mode = 0; mode < std::size(kModeCodes); ++mode)
        table.Add(kModeCodes[mode], mode);
    return table;
}();

RowEnd Interruption(uint32_t answer)
{
    return answer == CodeReader::kEolFound ? RowEnd::Eol : RowEnd::Starved;
}

} // namespace

// The procedure of T.6 never codes an empty run inside a row, but some encoders do, and they code the next row against
// its two changes: so those stay. Further changes at the same column cancel out, which bounds the length of the line.
[[gnu::always_inline]] inline void RowDecoder::ChangeColour(uint32_t* coding)
{
    // A third change at column 5 after 5, 5 takes the count from 2 to 1: the line shrinks, yet the
    // parity, and so the colour, still flips.
    if (m_changeCount >= 2 && coding[m_changeCount - 2] == m_a0) [[unlikely]]
        --m_changeCount;
    else
        coding[m_changeCount++] = m_a0;
}

[[gnu::always_inline]] inline RowEnd RowDecoder::DecodeRun(CodeReader& reader, uint32_t* coding)
{
    uint32_t run;
    do
    {
        run = m_changeCount % 2 == 0 ? reader.Read(kWhiteTable) : reader.Read(kBlackTable);
        // An answer above the longest run is no run but the reader's reason to stop.
        if (run > kMaxMakeUp) [[unlikely]]
            return Interruption(run);
        // Each make-up code counts at once, so a call starved before the terminating code loses
        // nothing. The run is cut at the row's end: with 1728 columns and a0 at 1700, a run of 64
        // adds 28.
        m_a0 += std::min(run, m_columns - m_a0);
    } while (run >= kMakeUpStep);
    ChangeColour(coding);
    return RowEnd::Complete;
}

[[gnu::always_inline]] inline RowEnd RowDecoder::DecodeRuns(CodeReader& reader, uint32_t* coding)
{
    RowEnd end;
    do
        end = DecodeRun(reader, coding);
    while (end == RowEnd::Complete && m_a0 < m_columns);
    return end;
}

[[gnu::always_inline]] inline RowEnd RowDecoder::DecodeModes(CodeReader& reader, uint32_t* coding,
                                                             const uint32_t* reference)
{
    for (;;)
    {
        // The count drops only after a whole run, so a call starved between the two runs resumes
        // with the second.
        for (; m_horizontalRuns != 0; --m_horizontalRuns)
        {
            if (const RowEnd end = DecodeRun(reader, coding); end != RowEnd::Complete)
                return end;
            m_above.MoveTo(m_a0);
        }
        // This must precede FindB1, which needs a0 inside the row.
        if (m_a0 == m_columns)
            return RowEnd::Complete;

        const uint32_t mode = reader.Read(kModeTable);
        if (mode < kPassMode) [[likely]]
        {
            // Mode kMaxVerticalOffset puts a1 right under b1, lower modes to its left. With b1 at
            // 0 those fall below zero, so the sum is signed until it is clamped.
            const int64_t a1 = int64_t{*m_above.FindB1(reference)} + mode - kMaxVerticalOffset;
            m_a0 = static_cast<uint32_t>(std::clamp<int64_t>(a1, m_a0, m_columns));
            ChangeColour(coding);
            m_above.ChangeColour();
        }
        else if (mode == kPassMode)
            m_a0 = m_above.FindB1(reference)[1];
        else if (mode == kHorizontalMode)
            m_horizontalRuns = 2;
        else
            return Interruption(mode);
        m_above.MoveTo(m_a0);
    }
}

// Works on copies, with everything inlined, so that the state stays in registers while changes are stored.
RowEnd RowDecoder::Decode(CodeReader& reader, Lines& lines)
{
    RowDecoder row = *this;
    CodeReader codes = reader;
    const RowEnd end = m_oneDimensional ? row.DecodeRuns(codes, lines.Coding())
                                        : row.DecodeModes(codes, lines.Coding(), lines.Reference());
    *this = row;
    // The copies go back whatever the end was, since a starved row continues from them.
    reader = codes;
    return end;
}

} // namespace fax
