// The decoding half of CFaxCodec: the sequence of rows, and what stands between them.
#pragma once

#include "codecs/fax/fax_row_decoder.h"
#include "codecs/fax/fax_row_painter.h"

namespace fax
{

class Decoder
{
public:
    void Begin(const Format& format);
    FaxStatus Decode(FaxInput& input, FaxOutput& output);

private:
    enum class Phase
    {
        FindEol,
        ReadTag,
        ReadRow,
        PaintRow,
        SkipFill,
        Ended,
    };

    // A step answers nothing when the next one can follow at once.
    using Step = std::optional<FaxStatus>;

    Step TakeStep(FaxOutput& output);
    Step FindEol();
    Step ReadTag();
    Step ReadRow();
    Step PaintRow(FaxOutput& output);
    Step SkipFill();
    Step EndRow() const;

    void TakeEol();
    void CompleteRow();
    void ContinueAfterEol();
    void ContinueWithoutEol();
    void StartRow(bool oneDimensional);

    Format m_format;
    Phase m_phase = Phase::Ended;
    CodeReader m_reader;
    RowDecoder m_row;
    RowPainter m_painter;
    Lines m_lines;
    uint32_t m_rowCount = 0;
    uint32_t m_eolCount = 0; // EOLs met one after the other where codes were expected
};

} // namespace fax
