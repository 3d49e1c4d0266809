#include "driver/settings/tree/param_desc.h"

#include "driver/settings/tree/number_text.h"
#include "foundation/system/runtime_text.h"

#include <cmath>
#include <limits>

namespace
{

constexpr double kNamedDoubleTolerance = 1e-7;

bool IsNumber(ParamType type)
{
    return type == ParamType::Int32 || type == ParamType::Int64 || type == ParamType::Double;
}

// Halves round upwards. An integer that is too wide gives its low word; a double that is too large is refused.
template <typename Target>
ResultCode ConvertNumberTo(ParamValue& value)
{
    if (const auto* narrow = std::get_if<int32_t>(&value))
    {
        value = static_cast<Target>(*narrow);
    }
    else if (const auto* wide = std::get_if<int64_t>(&value))
    {
        value = static_cast<Target>(*wide);
    }
    else if constexpr (std::integral<Target>)
    {
        constexpr double kLowest = static_cast<double>(std::numeric_limits<Target>::min());
        const double rounded = std::floor(std::get<double>(value) + 0.5);
        if (!(rounded >= kLowest && rounded < -kLowest))
            return kParamUnsupportedValue;
        value = static_cast<Target>(rounded);
    }
    return kOk;
}

ResultCode ConvertNumber(ParamValue& value, ParamType type)
{
    if (!IsNumber(TypeOf(value)))
        return kParamTypeMismatch;
    return type == ParamType::Int32   ? ConvertNumberTo<int32_t>(value)
           : type == ParamType::Int64 ? ConvertNumberTo<int64_t>(value)
                                      : ConvertNumberTo<double>(value);
}

bool IsAtMost(const ParamValue& a, const ParamValue& b)
{
    const auto atMost = []<typename A, typename B>(const A& first, const B& second) {
        if constexpr (std::is_arithmetic_v<A> && std::is_arithmetic_v<B>)
            return first <= second;
        else
            return false;
    };
    return std::visit(atMost, a, b);
}

bool IsInRanges(const ParamValue& value, std::span<const ParamRange> ranges)
{
    return std::ranges::any_of(
        ranges, [&](const ParamRange& range) { return IsAtMost(range.low, value) && IsAtMost(value, range.high); });
}

bool MatchesNamedValue(const ParamValue& value, const ParamValue& named)
{
    if (TypeOf(value) == ParamType::Double && TypeOf(named) == ParamType::Double)
        return std::abs(std::get<double>(value) - std::get<double>(named)) <= kNamedDoubleTolerance;
    return IsSameValue(value, named);
}

} // namespace

wchar_t LowerNameCharacter(wchar_t c)
{
    return ToLowerInUserLocale(c);
}

const wchar_t* ParamDesc::NameOf(const ParamValue& value) const
{
    for (const ParamValueName& named : namedValues)
    {
        if (MatchesNamedValue(value, named.value))
            return named.name;
    }
    return nullptr;
}

ResultCode ParamDesc::Convert(ParamValue& value) const
{
    if (Type() == ParamType::Group)
        return kParamHasNoValue;
    if (!IsNumber(Type()))
        return TypeOf(value) == Type() ? kOk : kParamTypeMismatch;

    if (const auto* text = std::get_if<std::wstring_view>(&value))
    {
        // Names come first, since some look like numerals: "1.4" is 4.
        const auto named = std::ranges::find_if(
            namedValues, [&](const ParamValueName& entry) { return EqualsIgnoringCase(entry.name, *text); });
        if (named != namedValues.end())
        {
            value = named->value;
            return ConvertNumber(value, Type());
        }
        const auto number = ParseNumberText(*text);
        if (!number)
            return kParamTypeMismatch;
        value = *number;
    }
    RETURN_IF_FAILED(ConvertNumber(value, Type()));

    const bool isAllowed = allowed.empty() || NameOf(value) || IsInRanges(value, allowed);
    return isAllowed && !IsInRanges(value, excluded) ? kOk : kParamUnsupportedValue;
}
