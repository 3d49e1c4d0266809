#include "ui/helpers/fixed_point.h"

#include "foundation/text/ascii.h"
#include "ui/helpers/texts.h"

#include <cmath>

// Both directions multiply first and divide once, so that a number that lies exactly half-way is seen to.
namespace
{

constexpr uint32_t kMaxShownDecimals = 9;
constexpr size_t kMaxTypedDecimals = 4;

// Appends up to `limit` leading digits to `number`, and answers their count.
size_t TakeDigits(std::wstring_view& text, size_t limit, double& number)
{
    size_t count = 0;
    for (; count < std::min(limit, text.size()) && IsAsciiDigit(text[count]); ++count)
        number = number * 10 + (text[count] - L'0');
    text.remove_prefix(count);
    return count;
}

int64_t PowerOfTen(size_t exponent)
{
    int64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

} // namespace

CStrBufW FormatFixedPoint(int32_t value, FixedPointScale scale)
{
    const int64_t numerator = int64_t{value} * scale.mul;
    if (scale.decimals == 0)
        return FormatText(L"%I64d", numerator / scale.div);

    int decimals = static_cast<int>(std::min(scale.decimals, kMaxShownDecimals));
    const int64_t one = PowerOfTen(decimals);
    const double shown = static_cast<double>(numerator) * static_cast<double>(one) / scale.div;
    const int64_t rounded = std::llround(std::fabs(shown));
    int64_t fraction = rounded % one;
    for (; decimals > 1 && fraction % 10 == 0; --decimals)
        fraction /= 10;
    return FormatText(L"%s%I64d.%0*I64d", shown < 0 ? L"-" : L"", rounded / one, decimals, fraction);
}

std::optional<int32_t> ParseFixedPoint(std::wstring_view text, FixedPointScale scale)
{
    text.remove_prefix(std::min(text.find_first_not_of(L' '), text.size()));
    const bool negative = TakeChar(text, L'-');
    if (!negative)
        TakeChar(text, L'+');

    double digits = 0;
    const size_t wholeDigits = TakeDigits(text, text.size(), digits);
    const bool hasPoint = TakeChar(text, L'.');
    if (wholeDigits == 0 && !hasPoint)
        return std::nullopt;
    const size_t decimals = hasPoint ? TakeDigits(text, kMaxTypedDecimals, digits) : 0;

    const double stored = digits * scale.div / static_cast<double>(PowerOfTen(decimals) * scale.mul);
    const auto magnitude = static_cast<int32_t>(std::min<double>(stored + 0.5, INT32_MAX));
    return negative ? -magnitude : magnitude;
}
