// Reads the codes of one row into its changing elements (T.4 sections 4.1 and 4.2).
#pragma once

#include "codecs/fax/fax_code_reader.h"
#include "codecs/fax/fax_lines.h"

namespace fax
{

enum class RowEnd
{
    Complete,
    Eol,     // an EOL came first; the rest of the row has the colour in progress
    Starved, // the input is used up, and the next call goes on
};

// Nothing in damaged data moves a0 backwards or past the row's end.
class RowDecoder
{
public:
    RowDecoder() = default;
    RowDecoder(uint32_t columns, bool oneDimensional) : m_columns(columns), m_oneDimensional(oneDimensional) {}

    // The coding line must have room for a change for every bit of input.
    RowEnd Decode(CodeReader& reader, Lines& lines);

    uint32_t ChangeCount() const { return m_changeCount; }
    bool IsAtStart() const { return m_a0 == 0; }

private:
    RowEnd DecodeRuns(CodeReader& reader, uint32_t* coding);
    RowEnd DecodeModes(CodeReader& reader, uint32_t* coding, const uint32_t* reference);
    RowEnd DecodeRun(CodeReader& reader, uint32_t* coding);
    void ChangeColour(uint32_t* coding);

    uint32_t m_columns = 0;
    bool m_oneDimensional = true;
    uint32_t m_a0 = 0;
    uint32_t m_changeCount = 0;    // odd while the colour in progress is black
    uint32_t m_horizontalRuns = 0; // those of a horizontal mode that are still to be read
    ReferenceCursor m_above;
};

} // namespace fax
