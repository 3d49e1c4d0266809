/*
 * Decodes pairs of hexadecimal digits into bytes, and encodes bytes as lines of digits for the
 * next filter. When writing, digits gather in m_line, which Write sends on only when another byte
 * finds it full. EndWrite must therefore follow, or the last line is lost.
 */
#include "pdf/filters/ascii_hex_filter.h"

#include "foundation/text/ascii.h"
#include "pdf/syntax.h"

#include <utility>

// Any byte that is no digit ends the data, not only ">".
ResultCode PdfAsciiHexFilter::DecodeRun()
{
    while (Room() != 0)
    {
        uint8_t byte = 0;
        RETURN_IF_FAILED(NextNonBlank(byte));
        const int high = HexDigitValue(byte);
        if (high < 0)
            return kPdfEndOfData;
        RETURN_IF_FAILED(NextNonBlank(byte));
        const int low = HexDigitValue(byte);
        // A lone last digit is the high one: "7>" gives 0x70.
        Put(static_cast<uint8_t>(high << 4 | std::max(low, 0)));
        if (low < 0)
            return kPdfEndOfData;
    }
    return kOk;
}

ResultCode PdfAsciiHexFilter::Write(ByteSpan data)
{
    for (const uint8_t byte : data)
    {
        if (m_lineLength == kDigitsPerLine)
            RETURN_IF_FAILED(WriteLine());
        m_line[m_lineLength++] = kPdfHexDigits[byte >> 4];
        m_line[m_lineLength++] = kPdfHexDigits[byte & 0xF];
    }
    return kOk;
}

ResultCode PdfAsciiHexFilter::EndWrite()
{
    // At most 254 digits are waiting here, so ">" and the line break still fit.
    m_line[m_lineLength++] = '>';
    RETURN_IF_FAILED(WriteLine());
    return Source().EndWrite();
}

ResultCode PdfAsciiHexFilter::WriteLine()
{
    m_line[m_lineLength++] = '\n';
    return Source().Write({m_line, std::exchange(m_lineLength, 0)});
}
