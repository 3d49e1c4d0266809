// The rows of the constant tables from which settings trees are built, and the words in which tables are written.
#pragma once

#include "driver/settings/tree/param_value.h"
#include "foundation/flags.h"
#include "foundation/text/ascii.h"

enum class RowFlags : uint8_t
{
    None = 0,
    ItemTemplate = 0x1, // describes each item of its parent, and is no child
    NotStored = 0x2,
    OnDemand = 0x8, // built when it is first looked up
    Secret = 0x10,  // the registry keeps it protected
};
DEFINE_FLAG_OPERATORS(RowFlags)

// A symbolic name for a number of its row's type.
struct ParamValueName
{
    const wchar_t* name;
    ParamValue value;
};

// Both ends belong to the range and are of the row's type.
struct ParamRange
{
    ParamValue low;
    ParamValue high;
};

// Lowers a character in any alphabet.
wchar_t LowerNameCharacter(wchar_t c);

// Children are found by this hash alone. The names of rows are ASCII, so theirs is known when they are compiled.
constexpr uint32_t HashParamName(std::wstring_view name)
{
    constexpr wchar_t kFirstNonAscii = 0x80;
    uint32_t hash = 0;
    for (const wchar_t c : name)
        hash = hash * 33 + (c < kFirstNonAscii ? ToAsciiLower(c) : LowerNameCharacter(c));
    return hash;
}

struct ParamDesc
{
    const wchar_t* name;
    ParamValue defaultValue; // also gives the row's type
    std::span<const ParamValueName> namedValues = {};
    std::span<const ParamDesc> children = {};
    std::span<const ParamRange> allowed = {};
    std::span<const ParamRange> excluded = {};
    RowFlags flags = RowFlags::None;
    uint32_t hash = HashParamName(name);

    constexpr ParamType Type() const { return TypeOf(defaultValue); }
    constexpr bool IsGroup() const { return !children.empty(); }
    constexpr bool Has(RowFlags flag) const { return HasFlag(flags, flag); }

    constexpr ParamDesc With(RowFlags flag) const
    {
        ParamDesc row = *this;
        row.flags |= flag;
        return row;
    }

    // The first name of the value, or null.
    const wchar_t* NameOf(const ParamValue& value) const;

    // Turns `value` into one of the row's type that the row allows.
    ResultCode Convert(ParamValue& value) const;
};

namespace row
{

inline constexpr ParamValueName kYesNo[] = {
    {L"No", 0}, {L"False", 0}, {L"Disable", 0}, {L"Yes", 1}, {L"True", 1}, {L"Enable", 1},
};

constexpr ParamDesc Int(const wchar_t* name, int32_t value, std::span<const ParamValueName> names = {})
{
    return {.name = name, .defaultValue = value, .namedValues = names};
}

constexpr ParamDesc YesNo(const wchar_t* name, bool value)
{
    return Int(name, value, kYesNo);
}

constexpr ParamDesc Text(const wchar_t* name, std::wstring_view value = {})
{
    return {.name = name, .defaultValue = value};
}

constexpr ParamDesc Password(const wchar_t* name)
{
    return Text(name).With(RowFlags::Secret);
}

constexpr ParamDesc Binary(const wchar_t* name)
{
    return {.name = name, .defaultValue = ByteSpan{}};
}

constexpr ParamDesc Group(const wchar_t* name, std::span<const ParamDesc> keys)
{
    return {.name = name, .defaultValue = {}, .children = keys};
}

constexpr ParamDesc Items(std::span<const ParamDesc> keys)
{
    return Group(L"Items", keys).With(RowFlags::ItemTemplate);
}

// The nameless row of a tree whose top level is `keys`.
constexpr ParamDesc Root(std::span<const ParamDesc> keys)
{
    return Group(L"", keys);
}

} // namespace row
