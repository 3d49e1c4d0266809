// The character classes of PDF syntax (ISO 32000-1, 7.2.2).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class PdfByteSet
{
public:
    constexpr explicit PdfByteSet(std::string_view members) { Add(members); }

    constexpr PdfByteSet With(std::string_view members) const { return PdfByteSet(*this).Add(members); }
    constexpr bool Contains(uint8_t byte) const { return m_members[byte]; }

private:
    constexpr PdfByteSet& Add(std::string_view members)
    {
        for (const char member : members)
            m_members[static_cast<uint8_t>(member)] = true;
        return *this;
    }

    std::array<bool, 256> m_members{};
};

// The ASCII filters do not count the zero byte.
inline constexpr PdfByteSet kPdfBlanks(" \t\n\f\r");
inline constexpr PdfByteSet kPdfWhitespace = kPdfBlanks.With({"\0", 1});
inline constexpr PdfByteSet kPdfNameEnds = kPdfWhitespace.With("%()/<>[]{}");

inline constexpr std::string_view kPdfHexDigits = "0123456789ABCDEF";

constexpr bool PdfIsWhitespace(uint8_t byte)
{
    return kPdfWhitespace.Contains(byte);
}
