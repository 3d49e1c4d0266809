// How a format describes the parameters of its writer and the properties of its reader. A table is constant data:
//
//     constexpr NamedValue kFilters[] = {{0, L"None"}, {1, L"Sub"}};
//     constexpr FormatParamEntry kWriter[] = {NamedParam(kPropFilter, L"Filter", kFilters, 0),
//                                             RangeParam<50, 9600, 96>(kPropDpiX, L"X-DPI")};
//     descriptor.describeParams = DescribeParams<kWriter, kReader>;
#pragma once

#include "imaging/properties/prop_list.h"

// A flattened block lays these out without gaps.
#pragma pack(push, 1)

struct FormatParamEntry
{
    PropKey key;
    uint32_t count; // of listed values; 0 for any value of the type
    PropType type;
    const void* defaultValue; // one of the listed values; for a range, one number; may be null
    const void* values;
    const wchar_t* name;
};

struct IntRange
{
    int32_t min;
    int32_t max;
};

struct DoubleRange
{
    double min;
    double max;
};

struct NamedValue
{
    constexpr NamedValue(PropInt number, const wchar_t* text) : value(number.value), name(text) {}

    uint32_t value;
    const wchar_t* name;
};

// The further parameters that apply when a parameter has this value.
struct NestedTable
{
    uint32_t value;
    uint32_t count;
    const FormatParamEntry* entries;
};

struct NamedChoice
{
    constexpr NamedChoice(PropInt number, const wchar_t* text, std::span<const FormatParamEntry> nested = {})
        : value(number.value), count(static_cast<uint32_t>(nested.size())), entries(nested.data()), name(text)
    {
    }

    uint32_t value;
    uint32_t count;
    const FormatParamEntry* entries;
    const wchar_t* name;
};

#pragma pack(pop)

static_assert(sizeof(void*) != 4 || (sizeof(FormatParamEntry) == 24 && sizeof(NamedValue) == 8 &&
                                     sizeof(NestedTable) == 12 && sizeof(NamedChoice) == 16));

inline constexpr NamedValue kNoYes[] = {{0, L"No"}, {1, L"Yes"}};

// Any value of the type.
constexpr FormatParamEntry FreeParam(PropKey key, const wchar_t* name, PropType type = PropType::Int)
{
    return {key, 0, type, nullptr, nullptr, name};
}

constexpr FormatParamEntry TextParam(PropKey key, const wchar_t* name)
{
    return FreeParam(key, name, PropType::Text);
}

template <int32_t... Values>
inline constexpr int32_t kListedInts[] = {Values...};

template <int32_t Min, int32_t Max>
inline constexpr IntRange kListedRange{Min, Max};

// One of the given integers.
template <int32_t... Values>
constexpr FormatParamEntry ListParam(PropKey key, const wchar_t* name)
{
    return {key, sizeof...(Values), PropType::Int, nullptr, kListedInts<Values...>, name};
}

template <int32_t Min, int32_t Max>
constexpr FormatParamEntry RangeParam(PropKey key, const wchar_t* name)
{
    return {key, 1, PropType::IntRange, nullptr, &kListedRange<Min, Max>, name};
}

template <int32_t Min, int32_t Max, int32_t Default>
constexpr FormatParamEntry RangeParam(PropKey key, const wchar_t* name)
{
    return {key, 1, PropType::IntRange, kListedInts<Default>, &kListedRange<Min, Max>, name};
}

// One of an array of NamedValue or NamedChoice. The default is given by its value, not by its place.
template <typename Element, size_t Count>
constexpr FormatParamEntry NamedParam(PropKey key, const wchar_t* name, const Element (&elements)[Count],
                                      std::optional<PropInt> defaultValue = std::nullopt)
{
    const Element* chosen = nullptr;
    for (const Element& element : elements)
    {
        if (defaultValue && element.value == defaultValue->value)
            chosen = &element;
    }
    const PropType type = std::is_same_v<Element, NamedChoice> ? PropType::NamedChoices : PropType::NamedValues;
    return {key, Count, type, chosen, elements, name};
}

// Copies a table and all that it points to into one block: a 32-bit count, the entries, their data. Answers the size
// needed, and writes only into a buffer of at least that size. The block must not be moved.
uint32_t FlattenPropertyBlock(void* buffer, std::span<const FormatParamEntry> table, uint32_t bufferSize);

// The entries of a block that a description function has filled.
inline std::span<const FormatParamEntry> ParamBlockEntries(const void* block)
{
    const auto* bytes = static_cast<const uint8_t*>(block);
    return {reinterpret_cast<const FormatParamEntry*>(bytes + sizeof(uint32_t)), LoadLe<uint32_t>(bytes)};
}

// Any value but Writer means Reader.
enum class ParamSide : uint32_t
{
    Writer = 0,
    Reader = 1,
};

// Answers the bytes needed; 0, with a count of 0 in the buffer, for a side that the format lacks.
using DescribeParamsFunction = uint32_t (*)(void* buffer, uint32_t bufferSize, ParamSide side);

// The body of a description function. An empty table is a side that the format lacks.
uint32_t DescribeParamTables(void* buffer, uint32_t bufferSize, ParamSide side,
                             std::span<const FormatParamEntry> writer, std::span<const FormatParamEntry> reader);

inline constexpr std::span<const FormatParamEntry> kNoParams;

template <const auto& Writer, const auto& Reader>
uint32_t DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, Writer, Reader);
}
