// The objects of one kind in a job, in the order of their references, with a hash index that finds an equal one in
// constant time.
#pragma once

#include "driver/engine_types.h"
#include "foundation/bytes.h"
#include "foundation/memory/containers.h"

#include <algorithm>
#include <string_view>

inline uint32_t HashBytes(ByteSpan bytes)
{
    return static_cast<uint32_t>(std::hash<std::string_view>{}(AsText(bytes)));
}

inline bool SameBytes(ByteSpan first, ByteSpan second)
{
    return AsText(first) == AsText(second);
}

// Adding throws std::bad_alloc.
template <typename Object>
class ObjectTable
{
public:
    std::span<Object> Objects() { return m_objects; }

    // Null for a reference that names no object.
    Object* Get(JobRef ref) { return ref - 1 < m_objects.size() ? &m_objects[ref - 1] : nullptr; }

    // The earliest object that was added under `hash` and that `matches`.
    template <typename Matches>
    JobRef Find(uint32_t hash, Matches matches)
    {
        JobRef earliest = kNoObject;
        if (m_slots.empty())
            return earliest;
        for (size_t at = Wrap(hash); m_slots[at].ref != kNoObject; at = Wrap(at + 1))
        {
            const Slot slot = m_slots[at];
            if (slot.hash == hash && (earliest == kNoObject || slot.ref < earliest) && matches(*Get(slot.ref)))
                earliest = slot.ref;
        }
        if (earliest != kNoObject)
            m_lastAnswer = earliest;
        return earliest;
    }

    // Find for a table in which no two objects both match. A document that repeats itself, as the pages of a form do,
    // adds the same objects again in the order in which it first added them, so the object after the one answered last
    // is tried before the index: in a job of many objects the index lies outside the processor's caches, and each
    // search in it waits for memory, while the objects of a repeated sequence follow one another.
    template <typename Matches>
    JobRef FindDistinct(uint32_t hash, Matches matches)
    {
        if (const Object* next = Get(m_lastAnswer + 1); next && matches(*next))
            return ++m_lastAnswer;
        return Find(hash, matches);
    }

    JobRef Add(uint32_t hash, Object object)
    {
        if (m_objects.size() >= m_slots.size() / kSlotsPerEmptyOne * (kSlotsPerEmptyOne - 1))
            GrowIndex();
        const JobRef ref = AddUnindexed(std::move(object));
        Insert({hash, ref});
        return m_lastAnswer = ref;
    }

    // For an object that Find need never answer.
    JobRef AddUnindexed(Object object)
    {
        m_objects.push_back(std::move(object));
        return static_cast<JobRef>(m_objects.size());
    }

private:
    static constexpr size_t kFewestSlots = 16;

    // The index doubles when all but one slot in this many are in use. Filling it that far keeps it half the size that
    // doubling at half full would: a job of many distinct objects looks up each in an index that it cannot keep in the
    // processor's caches, and a smaller one misses them less often. With a good hash, a search that finds its object
    // reads 4.5 slots on average at the fullest, and one that finds none, as when an object is new, 32.5: four of the
    // cache lines that follow the first.
    static constexpr size_t kSlotsPerEmptyOne = 8;

    struct Slot
    {
        uint32_t hash = 0;
        JobRef ref = kNoObject;
    };

    size_t Wrap(size_t at) const { return at & (m_slots.size() - 1); }

    void Insert(Slot slot)
    {
        size_t at = Wrap(slot.hash);
        while (m_slots[at].ref != kNoObject)
            at = Wrap(at + 1);
        m_slots[at] = slot;
    }

    void GrowIndex()
    {
        Vector<Slot> previous(std::max(kFewestSlots, m_slots.size() * 2));
        previous.swap(m_slots);
        for (const Slot slot : previous)
        {
            if (slot.ref != kNoObject)
                Insert(slot);
        }
    }

    Vector<Object> m_objects;
    Vector<Slot> m_slots;            // a power of two of them, at least one in kSlotsPerEmptyOne empty
    JobRef m_lastAnswer = kNoObject; // of Find or Add
};
