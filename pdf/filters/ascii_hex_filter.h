// ASCIIHexDecode (ISO 32000-1, 7.4.2), in both directions.
#pragma once

#include "pdf/filters/bytewise_filter.h"

// Decodes in the DecodeRun that the inherited Read calls, and encodes through BeginWrite, Write
// and EndWrite, in that order.
class PdfAsciiHexFilter final : public PdfBytewiseFilter
{
public:
    using PdfBytewiseFilter::PdfBytewiseFilter;

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::AsciiHex; }
    void BeginWrite() override { m_lineLength = 0; }
    ResultCode Write(ByteSpan data) override;
    ResultCode EndWrite() override;

private:
    // Must be even, since Write adds two digits at a time and tests for exactly this length.
    static constexpr uint32_t kDigitsPerLine = 254;

    ResultCode DecodeRun() override;
    ResultCode WriteLine();

    uint8_t m_line[kDigitsPerLine + sizeof(">\n")];
    uint32_t m_lineLength = 0;
};
