// A sorted table from byte keys to pointers: the entries of a PDF dictionary.
// It owns copies of the keys, but not what the values point at; PdfOwnedKeyArray owns both.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/memory/owned.h"
#include "pdf/objects/strings.h"

template <typename T>
struct PdfKeyEntry
{
    std::string_view Key() const { return {key, keyLength}; }

    char* key; // without terminator; null for an empty key
    uint32_t keyLength;
    T* value;
};

template <typename T>
struct PdfKeyArray
{
    PdfKeyArray() = default;
    PdfKeyArray(const PdfKeyArray&) = delete;
    PdfKeyArray& operator=(const PdfKeyArray&) = delete;
    ~PdfKeyArray() { PdfKeyArray_FreeKeys(*this); }

    // Null when the key is absent.
    T* Lookup(std::string_view key) const
    {
        const int32_t index = PdfDict_Find(*this, key);
        return index < 0 ? nullptr : entries[static_cast<uint32_t>(index)].value;
    }

    CArray<PdfKeyEntry<T>> entries; // in the order of PdfByteString_Compare
};

// False when the key cannot be copied; the entry then has an empty one.
template <typename T>
[[nodiscard]] bool PdfKeyEntry_Init(PdfKeyEntry<T>& entry, std::string_view key, T* value)
{
    entry = {key.empty() ? nullptr : static_cast<char*>(MemAlloc(key.size())), 0, value};
    if (entry.key)
        entry.keyLength = static_cast<uint32_t>(key.copy(entry.key, key.size()));
    return entry.keyLength == key.size();
}

// The index of the key, or the complement (~) of the index at which it would be inserted.
template <typename T>
int32_t PdfDict_Find(const PdfKeyArray<T>& array, std::string_view key)
{
    uint32_t low = 0;
    uint32_t high = array.entries.Count();
    while (low < high)
    {
        const uint32_t middle = (low + high) / 2;
        const int order = PdfByteString_Compare(key, array.entries[middle].Key());
        if (order == 0)
            return static_cast<int32_t>(middle);
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return ~static_cast<int32_t>(low);
}

// `index` is what PdfDict_Find answered for the key. False, with nothing changed, when memory is short.
template <typename T>
[[nodiscard]] bool PdfKeyArray_SetAt(PdfKeyArray<T>& array, std::string_view key, T* value, int32_t index)
{
    if (index >= 0)
    {
        array.entries[static_cast<uint32_t>(index)].value = value;
        return true;
    }
    PdfKeyEntry<T> entry;
    if (PdfKeyEntry_Init(entry, key, value) && array.entries.InsertAt(static_cast<uint32_t>(~index), entry))
        return true;
    MemFree(entry.key);
    return false;
}

template <typename T>
void PdfKeyArray_RemoveAt(PdfKeyArray<T>& array, uint32_t index)
{
    if (index >= array.entries.Count())
        return;
    MemFree(array.entries[index].key);
    array.entries.RemoveAt(index);
}

// Empties the table and keeps its storage.
template <typename T>
void PdfKeyArray_FreeKeys(PdfKeyArray<T>& array)
{
    for (const PdfKeyEntry<T>& entry : array.entries)
        MemFree(entry.key);
    array.entries.Clear();
}

// The table of a container that owns its values as well as the copies of its keys.
template <typename T>
class PdfOwnedKeyArray
{
public:
    using Entry = PdfKeyEntry<T>;

    PdfOwnedKeyArray() = default;
    ~PdfOwnedKeyArray() { Clear(); }

    uint32_t Count() const { return m_keys.entries.Count(); }
    const Entry& operator[](uint32_t index) const { return m_keys.entries[index]; }
    const Entry* begin() const { return m_keys.entries.begin(); }
    const Entry* end() const { return m_keys.entries.end(); }
    T* Lookup(std::string_view key) const { return m_keys.Lookup(key); }

    // Deletes the value that the new one replaces. Answers the value in its place; null, with nothing changed, when
    // there is none or its key cannot be copied.
    T* Set(std::string_view key, Owned<T> value)
    {
        if (!value)
            return nullptr;
        const int32_t index = PdfDict_Find(m_keys, key);
        const Owned<T> replaced(index < 0 ? nullptr : m_keys.entries[static_cast<uint32_t>(index)].value);
        return PdfKeyArray_SetAt(m_keys, key, value.get(), index) ? value.release() : nullptr;
    }

    // False when the key is absent.
    bool Remove(std::string_view key)
    {
        const int32_t index = PdfDict_Find(m_keys, key);
        if (index < 0)
            return false;
        const Owned<T> removed(m_keys.entries[static_cast<uint32_t>(index)].value);
        PdfKeyArray_RemoveAt(m_keys, static_cast<uint32_t>(index));
        return true;
    }

    // Keeps the storage.
    void Clear()
    {
        for (const Entry& entry : m_keys.entries)
            delete entry.value;
        PdfKeyArray_FreeKeys(m_keys);
    }

    [[nodiscard]] bool Reserve(uint64_t count) { return m_keys.entries.Reserve(count); }
    void FreeExtra() { m_keys.entries.FreeExtra(); }

private:
    PdfKeyArray<T> m_keys;
};
