/*
 * Keeps typed values in a vector sorted by key, so that lookups are binary searches and each key
 * occurs once. The setters wrap a value in a record, after copying a text or block, and hand it to
 * Store, which replaces the record of that key or inserts it where the search says it belongs. The
 * getters use the same search. Ownership travels with the record: moving one leaves its source
 * empty, and destroying one frees what it holds.
 */
#include "imaging/properties/prop_list.h"

#include <algorithm>

static_assert(sizeof(void*) > 4 || sizeof(PropRecord) == 16);

namespace
{

bool StoreCopy(PropList& list, const PropRecord& record)
{
    if (const CStrBufW* text = record.Text())
        return PropList_SetText(list, record.Key(), text->Text(), text->Length());
    if (const std::optional<ByteSpan> block = record.Block())
        return PropList_SetBlock(list, record.Key(), *block);
    if (const std::optional<double> real = record.Double())
        return PropList_SetDouble(list, record.Key(), *real);
    return PropList_Set(list, record.Key(), record.Int().value_or(0));
}

} // namespace

// The value is taken over as it is, pointer included, so the source must become None; otherwise
// both destructors would free the same text or block.
PropRecord::PropRecord(PropRecord&& other) noexcept
    : m_key(other.m_key), m_type(std::exchange(other.m_type, PropType::None)), m_value(other.m_value)
{
}

PropRecord& PropRecord::operator=(PropRecord&& other) noexcept
{
    // Without this test, assigning a record to itself would free its value and leave it as None.
    if (this != &other)
    {
        FreeValue();
        m_key = other.m_key;
        m_type = std::exchange(other.m_type, PropType::None);
        m_value = other.m_value;
    }
    return *this;
}

std::optional<uint32_t> PropRecord::Int() const
{
    return m_type == PropType::Int ? std::optional(m_value.integer) : std::nullopt;
}

std::optional<double> PropRecord::Double() const
{
    return m_type == PropType::Double ? std::optional(m_value.real) : std::nullopt;
}

const CStrBufW* PropRecord::Text() const
{
    return m_type == PropType::Text ? &m_value.text->text : nullptr;
}

std::optional<ByteSpan> PropRecord::Block() const
{
    return m_type == PropType::Block ? std::optional(ByteSpan(m_value.block.data, m_value.block.size)) : std::nullopt;
}

void PropRecord::FreeValue()
{
    if (m_type == PropType::Text)
        delete m_value.text;
    else if (m_type == PropType::Block)
        MemFree(m_value.block.data);
    m_type = PropType::None;
}

bool PropList::Store(PropRecord record)
{
    uint32_t insertAt = 0;
    if (const int32_t index = PropList_IndexOf(*this, record.Key(), &insertAt); index >= 0)
    {
        // The move assignment frees the old value, whatever its type. Nothing is allocated, so
        // replacing cannot fail.
        m_records[static_cast<uint32_t>(index)] = std::move(record);
        return true;
    }
    return CatchOutOfMemory(false, [&] {
        m_records.insert(m_records.begin() + insertAt, std::move(record));
        return true;
    });
}

bool PropList::Reserve(size_t count)
{
    return CatchOutOfMemory(false, [&] {
        m_records.reserve(count);
        return true;
    });
}

void PropList::Remove(PropKey key)
{
    if (const int32_t index = PropList_IndexOf(*this, key); index >= 0)
        m_records.erase(m_records.begin() + index);
}

// With keys 10 and 30 in the list, a search for 20 answers -1 and sets `insertAt` to 1; for 40 it
// would be 2. When the key is found, `insertAt` is left as it was.
int32_t PropList_IndexOf(const PropList& list, PropKey key, uint32_t* insertAt)
{
    const std::span<const PropRecord> records = list.Records();
    const auto found = std::ranges::lower_bound(records, key, {}, &PropRecord::Key);
    const auto index = static_cast<int32_t>(found - records.begin());
    if (found != records.end() && found->Key() == key)
        return index;
    if (insertAt)
        *insertAt = static_cast<uint32_t>(index);
    return -1;
}

// The pointer leads into the vector, so storing a new key or removing one may invalidate it.
const PropRecord* PropList_Find(const PropList& list, PropKey key)
{
    const int32_t index = PropList_IndexOf(list, key);
    return index < 0 ? nullptr : &list.Records()[static_cast<uint32_t>(index)];
}

std::optional<uint32_t> PropList_GetInt(const PropList& list, PropKey key)
{
    const PropRecord* record = PropList_Find(list, key);
    return record ? record->Int() : std::nullopt;
}

std::optional<double> PropList_GetDouble(const PropList& list, PropKey key)
{
    const PropRecord* record = PropList_Find(list, key);
    return record ? record->Double() : std::nullopt;
}

// The text has an allocation of its own, so the pointer outlives changes to other keys, but not
// the replacement or removal of this one.
const CStrBufW* PropList_GetText(const PropList& list, PropKey key)
{
    const PropRecord* record = PropList_Find(list, key);
    return record ? record->Text() : nullptr;
}

// A double does not count, not even 1.0, since only an Int record yields a value here.
bool PropList_IsSet(const PropList& list, PropKey key)
{
    return PropList_GetInt(list, key).value_or(0) != 0;
}

ImageType PropList_GetImageType(const PropList& list)
{
    return ImageType{PropList_GetInt(list, kPropImageType).value_or(0)};
}

bool PropList_Set(PropList& list, PropKey key, PropInt value)
{
    return list.Store({key, value});
}

bool PropList_SetAll(PropList& list, std::initializer_list<std::pair<PropKey, PropInt>> values)
{
    // Makes room for the case that every key is new, such as 5 places for 3 records and 2 values.
    // The stores below then need no allocation, which is why their answers can be dropped and the
    // list gets all the values or none. Of a key given twice, the last value stays.
    if (!list.Reserve(list.Records().size() + values.size()))
        return false;
    for (const auto& [key, value] : values)
        static_cast<void>(PropList_Set(list, key, value));
    return true;
}

bool PropList_SetDouble(PropList& list, PropKey key, double value)
{
    return list.Store({key, value});
}

// The copy is complete before Store touches the list, so the text may come from the very record
// that is replaced.
bool PropList_SetText(PropList& list, PropKey key, const wchar_t* text, int32_t length)
{
    Owned<PropText> copy = MakeOwned<PropText>();
    if (!copy || Failed(StrBufAssignW(copy->text, text, length)))
        return false;
    return list.Store({key, std::move(copy)});
}

bool PropList_SetBlock(PropList& list, PropKey key, ByteSpan bytes)
{
    // At least one byte is requested, so that an empty block has an address too and null means
    // only a failed allocation.
    MemPtr<uint8_t> copy(static_cast<uint8_t*>(ImgMalloc(std::max<size_t>(bytes.size(), 1))));
    if (!copy)
        return false;
    std::ranges::copy(bytes, copy.get());
    return list.Store({key, std::move(copy), static_cast<uint32_t>(bytes.size())});
}

void PropList_Remove(PropList& list, PropKey key)
{
    list.Remove(key);
}

void PropList_Clear(PropList& list)
{
    list.Clear();
}

bool PropList_CopyFrom(PropList& destination, const PropList* source)
{
    // Clearing the destination would otherwise empty the source as well.
    if (&destination == source)
        return true;
    PropList_Clear(destination);
    return !source || std::ranges::all_of(source->Records(),
                                          [&](const PropRecord& record) { return StoreCopy(destination, record); });
}
