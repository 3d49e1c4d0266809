#include "imaging/properties/prop_list.h"

namespace
{

const PropRecord* FindOfType(const PropList& list, PropKey key, PropType type)
{
    const PropRecord* record = PropList_Find(list, key);
    return record && record->type == type ? record : nullptr;
}

// Takes over what the record owns, also when it fails.
bool Store(PropList& list, PropRecord record)
{
    uint32_t insertAt = 0;
    const int32_t index = PropList_IndexOf(list, record.key, &insertAt);
    if (index >= 0)
    {
        PropList_FreeValue(list.records[index]);
        list.records[index] = record;
        return true;
    }
    if (list.records.InsertAt(insertAt, record))
        return true;
    PropList_FreeValue(record);
    return false;
}

bool StoreCopy(PropList& list, const PropRecord& record)
{
    switch (record.type)
    {
    case PropType::Text:
        return PropList_SetText(list, record.key, record.text->text.Text(), record.text->text.Length());
    case PropType::Block:
        return PropList_SetBlock(list, record.key, {record.block.data, record.block.size});
    default:
        return Store(list, record);
    }
}

} // namespace

PropList::~PropList()
{
    PropList_Clear(*this);
}

int32_t PropList_IndexOf(const PropList& list, PropKey key, uint32_t* insertAt)
{
    const PropRecord* found = std::ranges::lower_bound(list.records, key, {}, &PropRecord::key);
    const auto index = static_cast<int32_t>(found - list.records.begin());
    if (found != list.records.end() && found->key == key)
        return index;
    if (insertAt)
        *insertAt = static_cast<uint32_t>(index);
    return -1;
}

const PropRecord* PropList_Find(const PropList& list, PropKey key)
{
    const int32_t index = PropList_IndexOf(list, key);
    return index < 0 ? nullptr : &list.records[index];
}

std::optional<uint32_t> PropList_GetInt(const PropList& list, PropKey key)
{
    const PropRecord* record = FindOfType(list, key, PropType::Int);
    return record ? std::optional(record->integer) : std::nullopt;
}

std::optional<double> PropList_GetDouble(const PropList& list, PropKey key)
{
    const PropRecord* record = FindOfType(list, key, PropType::Double);
    return record ? std::optional(record->real) : std::nullopt;
}

const CStrBufW* PropList_GetText(const PropList& list, PropKey key)
{
    const PropRecord* record = FindOfType(list, key, PropType::Text);
    return record ? &record->text->text : nullptr;
}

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
    return Store(list, {.key = key, .type = PropType::Int, .integer = value.value});
}

bool PropList_SetAll(PropList& list, std::initializer_list<std::pair<PropKey, PropInt>> values)
{
    if (!list.records.Reserve(uint64_t{list.records.Count()} + values.size()))
        return false;
    for (const auto& [key, value] : values)
        PropList_Set(list, key, value);
    return true;
}

bool PropList_SetDouble(PropList& list, PropKey key, double value)
{
    return Store(list, {.key = key, .type = PropType::Double, .real = value});
}

bool PropList_SetText(PropList& list, PropKey key, const wchar_t* text, int32_t length)
{
    Owned<PropText> copy = MakeOwned<PropText>();
    if (!copy || Failed(StrBufAssignW(copy->text, text, length)))
        return false;
    return Store(list, {.key = key, .type = PropType::Text, .text = copy.release()});
}

bool PropList_SetBlock(PropList& list, PropKey key, ByteSpan bytes)
{
    auto* copy = static_cast<uint8_t*>(ImgMalloc(std::max<size_t>(bytes.size(), 1)));
    if (!copy)
        return false;
    std::ranges::copy(bytes, copy);
    return Store(list, {.key = key, .type = PropType::Block, .block = {static_cast<uint32_t>(bytes.size()), copy}});
}

void PropList_FreeValue(PropRecord& record)
{
    if (record.type == PropType::Text)
        delete record.text;
    else if (record.type == PropType::Block)
        MemFree(record.block.data);
    record.type = PropType::None;
    record.block = {};
}

void PropList_Clear(PropList& list)
{
    for (PropRecord& record : list.records)
        PropList_FreeValue(record);
    list.records.Clear();
}

bool PropList_CopyFrom(PropList& destination, const PropList* source)
{
    if (&destination == source)
        return true;
    PropList_Clear(destination);
    return !source || std::ranges::all_of(source->records,
                                          [&](const PropRecord& record) { return StoreCopy(destination, record); });
}
