// What is known about an image beyond its pixels: typed values under four-character keys.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/memory/mem_allocator.h"
#include "foundation/memory/owned.h"
#include "foundation/text/str_buf.h"
#include "imaging/properties/keys.h"

#include <concepts>
#include <initializer_list>
#include <optional>
#include <vector>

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

// A key and its value: {u32 key, u32 type, 8-byte value}, 16 bytes in the 32-bit DLL. The record owns its text or
// block, which is never null, and frees it when the value is replaced or the record goes.
class PropRecord
{
public:
    PropRecord(PropKey key, PropInt value) : m_key(key), m_type(PropType::Int), m_value{.integer = value.value} {}

    // A template, so that an integer never becomes a double.
    template <std::floating_point Real>
    PropRecord(PropKey key, Real value) : m_key(key), m_type(PropType::Double), m_value{.real = value}
    {
    }

    PropRecord(PropKey key, Owned<PropText> text) : m_key(key), m_type(PropType::Text), m_value{.text = text.release()}
    {
    }

    PropRecord(PropKey key, MemPtr<uint8_t> block, uint32_t size)
        : m_key(key), m_type(PropType::Block), m_value{.block = {size, block.release()}}
    {
    }

    PropRecord(const PropRecord&) = delete;
    PropRecord& operator=(const PropRecord&) = delete;
    PropRecord(PropRecord&& other) noexcept;
    PropRecord& operator=(PropRecord&& other) noexcept;
    ~PropRecord() { FreeValue(); }

    PropKey Key() const { return m_key; }
    PropType Type() const { return m_type; }

    // Nothing, or null, when the record holds another type.
    std::optional<uint32_t> Int() const;
    std::optional<double> Double() const;
    const CStrBufW* Text() const;
    std::optional<ByteSpan> Block() const;

private:
    struct BlockValue
    {
        uint32_t size;
        uint8_t* data;
    };

    union Value
    {
        uint32_t integer;
        double real;
        PropText* text;
        BlockValue block;
    };

    void FreeValue();

    PropKey m_key;
    PropType m_type;
    Value m_value;
};

// Records sorted by key, each key once. They change only through Store and the removals, which keep that order.
class PropList
{
public:
    PropList() = default;
    PropList(PropList&&) = default;
    PropList& operator=(PropList&&) = delete;

    std::span<const PropRecord> Records() const { return m_records; }

    // Replaces the value of the record's key, or inserts the record. False, changing nothing, when memory is out.
    [[nodiscard]] bool Store(PropRecord record);
    [[nodiscard]] bool Reserve(size_t count);

    void Remove(PropKey key);

    template <typename Predicate>
    void RemoveIf(Predicate isRemoved)
    {
        std::erase_if(m_records, [&](const PropRecord& record) { return isRemoved(record.Key()); });
    }

    void Clear() { m_records.clear(); }

private:
    // Spelt out: the alias Vector would clash with PixelFormat::Vector in code that opens that enumeration.
    std::vector<PropRecord, MemAllocator<PropRecord>> m_records;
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

// Removing a key that the list does not hold does nothing.
void PropList_Remove(PropList& list, PropKey key);

// Removes every key for which `isRemoved` answers true.
template <typename Predicate>
void PropList_RemoveIf(PropList& list, Predicate isRemoved)
{
    list.RemoveIf(isRemoved);
}

void PropList_Clear(PropList& list);

// A deep copy; null copies as an empty list. False leaves the destination with the records that could be copied.
[[nodiscard]] bool PropList_CopyFrom(PropList& destination, const PropList* source);
