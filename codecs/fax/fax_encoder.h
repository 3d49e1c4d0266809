// The encoding half of CFaxCodec. A row is read whole, coded into a buffer of the encoder's own, and handed out from
// there as the output has room.
#pragma once

#include "codecs/fax/fax_format.h"
#include "codecs/fax/fax_lines.h"

namespace fax
{

class CodeWriter;

class Encoder
{
public:
    void Begin(const Format& format);
    FaxStatus Encode(FaxInput& input, FaxOutput& output);
    FaxStatus Finish(FaxOutput& output);

private:
    struct Progress
    {
        uint32_t rowCount = 0;
        uint32_t column = 0;      // the pixels read of the current row
        uint32_t changeCount = 0; // the changes found among them
        uint32_t padding = 0;     // the bits of the last raw row that are still to be skipped
        uint32_t position = 0;    // the bits coded since the start of the data, modulo 2^32
        uint64_t staged = 0;      // the bits of the coded row
        uint64_t delivered = 0;
        bool finished = false;
    };

    void SkipPadding(FaxInput& input);
    [[nodiscard]] bool ReadPixels(FaxInput& input);
    [[nodiscard]] bool Stage(bool withRow);
    void PutRow(CodeWriter& writer);
    void PutFill(CodeWriter& writer) const;
    void PutEol(CodeWriter& writer) const;
    bool Deliver(FaxOutput& output);

    Format m_format;
    Progress m_progress;
    Lines m_lines;
    ByteBuffer m_stage;
};

} // namespace fax
