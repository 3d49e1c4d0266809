// Turns a decoded row into pixels, in an output that may start and end at any bit.
#pragma once

#include "codecs/fax/fax_format.h"

namespace fax
{

class RowPainter
{
public:
    // Paints on from where the last call stopped; true when the row and its padding are complete. `changes` is a
    // closed coding line.
    bool Paint(const uint32_t* changes, const Format& format, FaxOutput& output);

private:
    uint32_t m_column = 0;    // the first one not yet painted
    uint32_t m_nextBlack = 0; // the index of the first black run not yet finished
    uint32_t m_padded = 0;
};

} // namespace fax
