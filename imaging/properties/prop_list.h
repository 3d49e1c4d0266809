// What is known about an image beyond its pixels: typed values under four-character keys.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/memory/owned.h"
#include "foundation/text/str_buf.h"
#include "imaging/properties/keys.h"

#include <initializer_list>
#include <optional>

// Lists hold only Text, Int, Double and Block; the others describe parameters.
enum class PropType : uint32_t
{
    None = 0,
    Bytes = 1,
    Text = 2,
    UInt16 = 3,
    Int = 4,
    Double = 5,
    IntRange = 6,
    DoubleRange = 7,
    NamedValues = 8,
    NestedTables = 9,
    NamedChoices = 10,
    Block = 11,
};

// An integer or an enumerator as the value of a property.
struct PropInt
{
    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    constexpr PropInt(T number) : value(static_cast<uint32_t>(number)) {}

    uint32_t value;
};

struct PropText : CMemObject
{
    CStrBufW text;
};

struct PropBlock
{
    uint32_t size;
    uint8_t* data;
};

// The list that holds a record owns its text or block, which is never null.
struct PropRecord
{
    PropKey key = 0;
    PropType type = PropType::None;
    union
    {
        PropBlock block{};
        uint32_t integer;
        double real;
        PropText* text;
    };
};

struct PropList
{
    PropList() = default;
    PropList(PropList&&) = default;
    PropList& operator=(PropList&&) = delete;
    ~PropList();

    CArray<PropRecord> records; // sorted by key, each key once
};

// -1 when the key is missing; `insertAt` then receives the place where it belongs.
int32_t PropList_IndexOf(const PropList& list, PropKey key, uint32_t* insertAt = nullptr);
const PropRecord* PropList_Find(const PropList& list, PropKey key);

// Nothing, or null, when the key is missing or holds another type.
std::optional<uint32_t> PropList_GetInt(const PropList& list, PropKey key);
std::optional<double> PropList_GetDouble(const PropList& list, PropKey key);
const CStrBufW* PropList_GetText(const PropList& list, PropKey key);

// The key holds an integer other than 0.
bool PropList_IsSet(const PropList& list, PropKey key);

// ImageType::None when the list names none.
ImageType PropList_GetImageType(const PropList& list);

// The setters replace a value of any type. They answer false, and change nothing, when memory is out.
bool PropList_Set(PropList& list, PropKey key, PropInt value);
bool PropList_SetAll(PropList& list, std::initializer_list<std::pair<PropKey, PropInt>> values);
bool PropList_SetDouble(PropList& list, PropKey key, double value);
bool PropList_SetText(PropList& list, PropKey key, const wchar_t* text, int32_t length = kUpToTerminator);
bool PropList_SetBlock(PropList& list, PropKey key, ByteSpan bytes);

void PropList_FreeValue(PropRecord& record);
void PropList_Clear(PropList& list);

// A deep copy; null copies as an empty list. False leaves the destination with the records that could be copied.
[[nodiscard]] bool PropList_CopyFrom(PropList& destination, const PropList* source);
