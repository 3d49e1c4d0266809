/*
 * Decodes fax rows as a state machine whose phase survives between calls, so that input or output
 * can run out at nearly any point. Decode attaches the reader, takes steps until one yields a
 * status, and detaches the reader again. A row passes from its start through reading to painting,
 * and then becomes the reference for the next. EOLs, tag bits or the row count decide how each
 * following row is coded.
 */
#include "codecs/fax/fax_decoder.h"

namespace fax
{

void Decoder::Begin(const Format& format)
{
    m_format = format;
    m_reader = {};
    m_painter = {};
    m_lines.Restart(format.columns);
    m_rowCount = 0;
    m_eolCount = 0;
    if (format.columns == 0)
        m_phase = Phase::Ended;
    else if (format.Has(FaxOptions::NoEols))
        ContinueWithoutEol();
    else
        m_phase = Phase::FindEol;
}

FaxStatus Decoder::Decode(FaxInput& input, FaxOutput& output)
{
    m_reader.Attach(input);
    Step step;
    while (!step)
        step = TakeStep(output);
    // Only a starved reader keeps the start of a cut code; otherwise unused bits go back to the
    // input.
    m_reader.Detach(input, step == FaxStatus::NeedInput);
    return *step;
}

Decoder::Step Decoder::TakeStep(FaxOutput& output)
{
    switch (m_phase)
    {
    case Phase::FindEol:
        return FindEol();
    case Phase::ReadTag:
        return ReadTag();
    case Phase::ReadRow:
        return ReadRow();
    case Phase::PaintRow:
        return PaintRow(output);
    case Phase::SkipFill:
        return SkipFill();
    case Phase::Ended:
        break;
    }
    return FaxStatus::EndOfData;
}

Decoder::Step Decoder::FindEol()
{
    if (!m_reader.FindEol())
        return FaxStatus::NeedInput;
    ContinueAfterEol();
    return {};
}

Decoder::Step Decoder::ReadTag()
{
    const auto tag = m_reader.ReadBits(kOneDimensionalTag.length);
    if (!tag)
        return FaxStatus::NeedInput;
    StartRow(*tag == kOneDimensionalTag.bits);
    return {};
}

Decoder::Step Decoder::ReadRow()
{
    if (!m_lines.Reserve(m_row.ChangeCount(), m_reader.BitsLeft(), m_format.columns))
        return FaxStatus::OutOfMemory;
    switch (m_row.Decode(m_reader, m_lines))
    {
    case RowEnd::Starved:
        return FaxStatus::NeedInput;
    case RowEnd::Eol:
        TakeEol();
        break;
    case RowEnd::Complete:
        // A complete row breaks the series of EOLs that could mark the end.
        m_eolCount = 0;
        CompleteRow();
        break;
    }
    return {};
}

Decoder::Step Decoder::PaintRow(FaxOutput& output)
{
    // The phase stays at PaintRow when the output is full, so the next call goes on with the same
    // row.
    if (!m_painter.Paint(m_lines.Coding(), m_format, output))
        return FaxStatus::OutputFull;
    m_lines.Advance(m_row.ChangeCount());
    ++m_rowCount;

    // An EOL that has cut a row short is also the one that starts the next. The search for one passes over fill bits
    // wherever they end, which matters since writers disagree on whether the EOL starts or ends on the boundary.
    if (m_eolCount != 0)
        ContinueAfterEol();
    else
        m_phase = m_format.Has(FaxOptions::NoEols) ? Phase::SkipFill : Phase::FindEol;
    return m_phase == Phase::SkipFill ? Step{} : EndRow();
}

Decoder::Step Decoder::SkipFill()
{
    // ReadBits consumes nothing when it fails, so a retry computes the same fill again.
    if (!m_reader.ReadBits(m_format.FillBits(m_reader.Position())))
        return FaxStatus::NeedInput;
    ContinueWithoutEol();
    return EndRow();
}

Decoder::Step Decoder::EndRow() const
{
    return m_format.Has(FaxOptions::RowPerCall) ? FaxStatus::Done : Step{};
}

void Decoder::TakeEol()
{
    if (!m_row.IsAtStart())
    {
        // This EOL cuts the row short and counts as the first of a new series.
        m_eolCount = 1;
        CompleteRow();
        return;
    }
    // An EOL before the first row shows that the data has them after all, so this image is decoded
    // with EOLs from here on.
    if (m_rowCount == 0 && m_format.Has(FaxOptions::TwoDimensional))
        m_format.options &= ~FaxOptions::NoEols;
    if (++m_eolCount == m_format.EndEols())
        m_phase = Phase::Ended;
    else
        ContinueAfterEol();
}

void Decoder::CompleteRow()
{
    m_lines.CloseCoding(m_row.ChangeCount(), m_format.columns);
    m_phase = Phase::PaintRow;
}

void Decoder::ContinueAfterEol()
{
    if (m_format.HasTagBits())
        m_phase = Phase::ReadTag;
    else
        StartRow(!m_format.IsGroup4());
}

// A tag bit belongs to its EOL. Without one, mixed coding keeps to its rhythm of one row in K.
void Decoder::ContinueWithoutEol()
{
    // With k = 4, rows 0, 4 and 8 are one-dimensional. A k of 0 counts as 1, which avoids dividing
    // by zero.
    StartRow(m_format.HasTagBits() ? m_rowCount % std::max(m_format.k, 1u) == 0 : !m_format.IsGroup4());
}

void Decoder::StartRow(bool oneDimensional)
{
    // A fresh row decoder forgets the last row's progress, so this has to wait until that row is
    // painted and its change count used.
    m_row = RowDecoder(m_format.columns, oneDimensional);
    m_phase = Phase::ReadRow;
}

} // namespace fax
