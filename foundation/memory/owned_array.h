// A list of objects that it owns and that keep their addresses. It never throws.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/memory/owned.h"

template <typename T>
class COwnedArray
{
public:
    COwnedArray() = default;
    COwnedArray(COwnedArray&&) = default;
    ~COwnedArray() { Clear(); }

    COwnedArray& operator=(COwnedArray&& other) noexcept
    {
        COwnedArray(std::move(other)).m_entries.Swap(m_entries);
        return *this;
    }

    uint32_t Count() const { return m_entries.Count(); }
    bool IsEmpty() const { return m_entries.IsEmpty(); }
    T& operator[](size_t index) const { return *m_entries[index]; }
    T* const* begin() const { return m_entries.begin(); }
    T* const* end() const { return m_entries.end(); }

    // These two answer the object in its place; null when there was none, or no room for it.
    T* Append(Owned<T> object) { return InsertAt(Count(), std::move(object)); }

    T* InsertAt(uint32_t index, Owned<T> object)
    {
        return object && m_entries.InsertAt(index, object.get()) ? object.release() : nullptr;
    }

    void Replace(uint32_t index, Owned<T> object) { delete std::exchange(m_entries[index], object.release()); }

    // False for an index that is out of range.
    bool RemoveAt(uint32_t index)
    {
        if (index >= Count())
            return false;
        const Owned<T> removed(m_entries[index]);
        m_entries.RemoveAt(index);
        return true;
    }

    void Clear()
    {
        for (T* entry : m_entries)
            delete entry;
        m_entries.Clear();
    }

private:
    CPtrArray<T> m_entries;
};
