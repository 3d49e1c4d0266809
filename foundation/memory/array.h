// The growable array of plain elements. It never throws: an operation that cannot get its memory answers false and
// leaves the array as it was.
#pragma once

#include "foundation/memory/allocator.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <span>
#include <utility>

// Small arrays grow to the next multiple of four elements, larger ones by a half.
struct ArrayGrowth
{
    static uint64_t NextCapacity(uint32_t capacity, uint32_t needed);
};

// A positive step grows in multiples of itself; a step of -k grows by a k-th of the capacity, to at least k pages.
struct StepGrowth
{
    int32_t step = -2;

    uint64_t NextCapacity(uint32_t capacity, uint32_t needed) const;
};

// Resizes the block behind an array, keeping its first `usedBytes`. Null leaves the old block untouched.
void* ResizeArrayBlock(void* block, size_t usedBytes, uint64_t bytes);

template <typename T, typename Growth = ArrayGrowth>
class CArray
{
public:
    static constexpr int32_t kNotFound = -1;

    CArray() = default;
    explicit CArray(Growth growth) : m_growth(growth) {}
    CArray(CArray&& other) noexcept { Swap(other); }

    CArray& operator=(CArray&& other) noexcept
    {
        CArray(std::move(other)).Swap(*this);
        return *this;
    }

    ~CArray()
    {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(uint64_t));
        MemFree(m_data);
    }

    T* Data() { return m_data; }
    const T* Data() const { return m_data; }
    uint32_t Count() const { return m_count; }
    uint32_t Capacity() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }
    T& operator[](size_t index) { return m_data[index]; }
    const T& operator[](size_t index) const { return m_data[index]; }
    T& Last() { return m_data[m_count - 1]; }
    const T& Last() const { return m_data[m_count - 1]; }
    std::span<T> Span() { return {m_data, m_count}; }
    std::span<const T> Span() const { return {m_data, m_count}; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

    [[nodiscard]] bool Reserve(uint64_t count)
    {
        return count <= m_capacity ||
               (count <= INT32_MAX && SetCapacity(m_growth.NextCapacity(m_capacity, static_cast<uint32_t>(count))));
    }

    // New elements are zero.
    [[nodiscard]] bool Resize(uint64_t count)
    {
        // A first block comes zero-filled, and leaving it untouched keeps a huge one from being paged in.
        const bool fresh = m_data == nullptr;
        if (!Reserve(count))
            return false;
        if (count > m_count && !fresh)
            std::memset(static_cast<void*>(end()), 0, static_cast<size_t>(count - m_count) * sizeof(T));
        m_count = static_cast<uint32_t>(count);
        return true;
    }

    // New elements are left as they are, for a caller that sets every one of them.
    [[nodiscard]] bool ResizeForOverwrite(uint64_t count)
    {
        if (!Reserve(count))
            return false;
        m_count = static_cast<uint32_t>(count);
        return true;
    }

    [[nodiscard]] bool Append(T value)
    {
        if (!Reserve(uint64_t{m_count} + 1))
            return false;
        m_data[m_count++] = value;
        return true;
    }

    [[nodiscard]] bool AppendRange(std::span<const T> source) { return InsertRange(m_count, source); }

    [[nodiscard]] bool Assign(std::span<const T> source)
    {
        if (!Reserve(source.size()))
            return false;
        if (!source.empty())
            std::memmove(static_cast<void*>(m_data), source.data(), source.size_bytes());
        m_count = static_cast<uint32_t>(source.size());
        return true;
    }

    [[nodiscard]] bool InsertAt(uint32_t index, T value, uint32_t copies = 1)
    {
        if (!OpenGap(index, copies))
            return false;
        std::fill_n(m_data + index, copies, value);
        return true;
    }

    // `source` may lie inside this array.
    [[nodiscard]] bool InsertRange(uint32_t index, std::span<const T> source)
    {
        CArray copy;
        if (!source.empty() && !std::ranges::less{}(source.data(), begin()) &&
            std::ranges::less{}(source.data(), end()))
        {
            if (!copy.Assign(source))
                return false;
            source = copy.Span();
        }
        if (!OpenGap(index, source.size()))
            return false;
        std::copy(source.begin(), source.end(), m_data + index);
        return true;
    }

    // Removes as many of `count` elements as there are from `index` on.
    void RemoveAt(uint32_t index, uint32_t count = 1)
    {
        if (index >= m_count || count == 0)
            return;
        count = std::min(count, m_count - index);
        std::copy(m_data + index + count, end(), m_data + index);
        m_count -= count;
    }

    int32_t Find(const T& value) const
    {
        const T* found = std::find(begin(), end(), value);
        return found == end() ? kNotFound : static_cast<int32_t>(found - m_data);
    }

    // These two keep the storage.
    void Truncate(uint32_t count) { m_count = std::min(m_count, count); }
    void Clear() { m_count = 0; }

    void Free()
    {
        MemFree(std::exchange(m_data, nullptr));
        m_count = 0;
        m_capacity = 0;
    }

    void FreeExtra()
    {
        if (m_count == 0)
            Free();
        else if (m_count < m_capacity)
            SetCapacity(m_count);
    }

    void Swap(CArray& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_growth, other.m_growth);
    }

private:
    bool SetCapacity(uint64_t capacity)
    {
        void* block = ResizeArrayBlock(m_data, m_count * sizeof(T), capacity * sizeof(T));
        if (!block)
            return false;
        m_data = static_cast<T*>(block);
        m_capacity = static_cast<uint32_t>(capacity);
        return true;
    }

    bool OpenGap(uint32_t index, uint64_t count)
    {
        if (index > m_count || count > INT32_MAX || !Reserve(m_count + count))
            return false;
        if (count != 0)
            std::copy_backward(m_data + index, end(), end() + count);
        m_count += static_cast<uint32_t>(count);
        return true;
    }

    T* m_data = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    [[no_unique_address]] Growth m_growth;
};

// Does not own what its entries point at.
template <typename T>
using CPtrArray = CArray<T*>;

using ByteBuffer = CArray<uint8_t>;
using CGrowBuffer = CArray<uint8_t, StepGrowth>;
