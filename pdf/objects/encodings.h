// The built-in single-byte encodings of PDF (ISO 32000-1, annex D).
#pragma once

#include <cstdint>
#include <string_view>

enum class PdfEncoding : int32_t
{
    SystemAnsi = -1, // not a column of the table
    Standard,
    MacRoman,
    WinAnsi,
    PdfDoc,
    MacExpert,
    Symbol,
};

inline constexpr uint32_t kPdfEncodingCount = 6;

// The character of each byte in each encoding; 0 for an undefined code.
wchar_t PdfEncoding_ToUnicode(PdfEncoding encoding, uint8_t code);

// Whether every character has a byte in PDFDocEncoding. With an output, stores them up to the first that has none.
bool PdfDocEncodingMap_Convert(std::wstring_view text, uint8_t* output);
