// Lets a record or an object be written as the list of its fields. A value stands for its bytes, a span for its
// elements, and a pointer for an optional element: what it points at, or nothing when it is null.
#pragma once

#include "foundation/bytes.h"

template <typename T>
ByteSpan FieldBytes(const T& value)
{
    if constexpr (std::is_pointer_v<T>)
        return value ? BytesOf(*value) : ByteSpan{};
    else
        return BytesOf(value);
}

template <typename T, size_t Extent>
ByteSpan FieldBytes(const std::span<T, Extent>& elements)
{
    return {reinterpret_cast<const uint8_t*>(elements.data()), elements.size_bytes()};
}

template <typename... Fields>
uint64_t SizeOfFields(const Fields&... fields)
{
    return (uint64_t{0} + ... + FieldBytes(fields).size());
}

// Answers the end of what it stored. An optional element is copied at its constant size, which needs no call.
template <typename T>
uint8_t* StoreField(uint8_t* target, const T& field)
{
    if constexpr (std::is_pointer_v<T>)
    {
        return field ? StoreField(target, *field) : target;
    }
    else
    {
        const ByteSpan bytes = FieldBytes(field);
        CopyBytes(target, bytes.data(), bytes.size());
        return target + bytes.size();
    }
}

template <typename... Fields>
uint8_t* StoreFields(uint8_t* target, const Fields&... fields)
{
    ((target = StoreField(target, fields)), ...);
    return target;
}

// A record's param: bit n tells whether the n-th of these elements is there.
template <typename... Elements>
uint32_t PresenceBits(const Elements*... elements)
{
    uint32_t bits = 0;
    uint32_t index = 0;
    ((bits |= uint32_t{elements != nullptr} << index++), ...);
    return bits;
}
