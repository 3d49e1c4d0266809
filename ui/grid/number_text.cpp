#include "ui/grid/number_text.h"

#include "foundation/text/ascii.h"
#include "ui/helpers/texts.h"

#include <cmath>

namespace
{

constexpr std::wstring_view kSigns = L"<=>-";
constexpr std::wstring_view kDigits = L"0123456789";
constexpr int kDecimals = 6;

// Takes the leading characters that are in the set off the text.
std::wstring_view TakeRun(std::wstring_view& text, std::wstring_view set)
{
    const std::wstring_view run = text.substr(0, text.find_first_not_of(set));
    text.remove_prefix(run.size());
    return run;
}

bool Allows(GridStyle style, wchar_t symbol)
{
    if (symbol == L'.')
        return HasFlag(style, LCS_FLOAT);
    return symbol == L'-' || (kSigns.find(symbol) != kSigns.npos && HasFlag(style, LCS_COMPARE));
}

// Works on the digits, so that no length overflows.
CStrBufW FormatInteger(std::wstring_view magnitude, bool negative)
{
    TakeRun(magnitude, L"0");
    const std::wstring_view digits = TakeRun(magnitude, kDigits);
    return digits.empty() ? CStrBufW(L"0") : StrBufConcatW(negative ? L"-" : L"", digits);
}

CStrBufW FormatDecimal(std::wstring_view magnitude, bool negative)
{
    const double value = ReadDecimal(magnitude);
    CStrBufW text = std::isfinite(value) ? FormatText(negative ? L"-%lf" : L"%lf", value) : CStrBufW();
    if (text.Length() > kDecimals)
        text.Data()[text.Length() - kDecimals - 1] = L'.';
    return text;
}

} // namespace

double ReadDecimal(std::wstring_view text)
{
    text = Trimmed(text);
    const bool negative = !TakeChar(text, L'+') && TakeChar(text, L'-');
    double value = 0;
    for (const wchar_t digit : TakeRun(text, kDigits))
        value = value * 10 + (digit - L'0');
    if (TakeChar(text, L'.'))
    {
        double fraction = 0;
        for (const wchar_t digit : TakeRun(text, kDigits) | std::views::reverse)
            fraction = (fraction + (digit - L'0')) / 10;
        value += fraction;
    }
    return negative ? -value : value;
}

bool IsNumberInProgress(std::wstring_view text, GridStyle style)
{
    for (size_t at = 0; at < text.size(); ++at)
    {
        const wchar_t symbol = text[at];
        if (IsAsciiDigit(symbol))
            continue;
        if (!Allows(style, symbol) || text.find(symbol) < at)
            return false;
        if (symbol != L'.' && text.find_first_of(kDigits) < at)
            return false;
        if ((symbol == L'<' || symbol == L'>') && text.find(L'=') < at)
            return false;
    }
    return true;
}

std::optional<NegatedNumber> NegateNumber(std::wstring_view text, GridStyle style)
{
    NegatedNumber result = {.wasNegative = false};
    text = Trimmed(text);
    TakeChar(text, L'+');
    for (const wchar_t sign : TakeRun(text, kSigns))
    {
        if (sign == L'-')
            result.wasNegative = true;
        else if (Failed(result.text.AppendChar(sign)))
            return std::nullopt;
    }
    const auto format = HasFlag(style, LCS_FLOAT) ? FormatDecimal : FormatInteger;
    const CStrBufW number = format(text, !result.wasNegative);
    if (number.IsEmpty() || Failed(result.text.Append(number)))
        return std::nullopt;
    return result;
}
