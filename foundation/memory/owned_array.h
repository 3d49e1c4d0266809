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

    // Moves all of `other`'s objects in before `index`. False, with both lists as they were, when there is no room.
    [[nodiscard]] bool InsertFrom(uint32_t index, COwnedArray& other)
    {
        if (&other == this || !m_entries.InsertRange(index, other.m_entries.Span()))
            return false;
        other.m_entries.Clear();
        return true;
    }

    void Replace(uint32_t index, Owned<T> object) { delete std::exchange(m_entries[index], object.release()); }

    // Hands an object out of the list; null for an index that is out of range.
    Owned<T> Take(uint32_t index)
    {
        if (index >= Count())
            return nullptr;
        Owned<T> taken(m_entries[index]);
        m_entries.RemoveAt(index);
        return taken;
    }

    // False for an index that is out of range.
    bool RemoveAt(uint32_t index) { return Take(index) != nullptr; }

    // Puts the object at `sourceOf(i)` in place i, for every place; `sourceOf` names each index once. False, with
    // nothing changed, when there is no room.
    template <typename SourceOf>
    [[nodiscard]] bool Reorder(SourceOf sourceOf)
    {
        CPtrArray<T> reordered;
        if (!reordered.ResizeForOverwrite(Count()))
            return false;
        for (uint32_t place = 0; place < Count(); ++place)
            reordered[place] = m_entries[sourceOf(place)];
        m_entries.Swap(reordered);
        return true;
    }

    // Deletes the objects from `count` on.
    void Truncate(uint32_t count)
    {
        while (Count() > count)
            RemoveAt(Count() - 1);
    }

    void Clear()
    {
        for (T* entry : m_entries)
            delete entry;
        m_entries.Clear();
    }

    void FreeExtra() { m_entries.FreeExtra(); }

private:
    CPtrArray<T> m_entries;
};
