#include "driver/settings/tree/number_text.h"

#include "foundation/text/ascii.h"

namespace
{

// A hexadecimal marker may follow digits, so both readings are kept until the end.
class Numeral
{
public:
    bool AddDigit(int digit)
    {
        if (digit < 0 || (digit >= 10 && !m_isHex))
            return false;
        ++m_digits;
        if (!m_inFraction)
            m_hex = m_hex * 16 + digit;
        else if (m_decimal < kFullPrecision)
            m_divisor *= 10;
        else
            return true;
        m_decimal = m_decimal * 10 + digit;
        return true;
    }

    bool AddSign(bool negative)
    {
        if (!IsEmpty())
            return false;
        m_negative = negative;
        return true;
    }

    bool StartFraction()
    {
        if (m_inFraction || m_isHex)
            return false;
        m_inFraction = true;
        return true;
    }

    void StartHex() { m_isHex = true; }
    bool IsEmpty() const { return m_digits == 0 && !m_negative && !m_inFraction; }
    bool IsLoneZero() const { return m_digits == 1 && m_decimal == 0 && !m_inFraction && !m_isHex; }

    double Value() const
    {
        const double magnitude = m_isHex ? m_hex : m_decimal / m_divisor;
        return m_negative ? -magnitude : magnitude;
    }

private:
    static constexpr double kFullPrecision = 1e18; // further decimals change no double

    double m_decimal = 0;
    double m_divisor = 1;
    double m_hex = 0;
    size_t m_digits = 0;
    bool m_negative = false;
    bool m_inFraction = false;
    bool m_isHex = false;
};

// Takes one character, or the two of "&H". False when they have no place in the numeral.
bool TakeNext(std::wstring_view& text, Numeral& numeral)
{
    const wchar_t c = ToAsciiLower(text.front());
    text.remove_prefix(1);
    switch (c)
    {
    case L' ':
    case L'%':
        return true;
    case L'.':
    case L',':
        return numeral.StartFraction();
    case L'+':
    case L'-':
        return numeral.AddSign(c == L'-');
    case L'x':
        if (!numeral.IsLoneZero())
            return false;
        break;
    case L'&':
        if (text.empty() || ToAsciiLower(text.front()) != L'h')
            return false;
        text.remove_prefix(1);
        break;
    case L'$':
        break;
    default:
        return numeral.AddDigit(HexDigitValue(c));
    }
    numeral.StartHex();
    return true;
}

} // namespace

std::optional<double> ParseNumberText(std::wstring_view text)
{
    if (text.empty())
        return 0;
    Numeral numeral;
    while (!text.empty())
    {
        if (!TakeNext(text, numeral))
            return std::nullopt;
    }
    return numeral.IsEmpty() ? std::nullopt : std::optional(numeral.Value());
}
