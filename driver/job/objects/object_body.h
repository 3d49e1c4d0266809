// An object in the form in which it goes into the job file.
#pragma once

#include "driver/job/file/fields.h"
#include "foundation/memory/array.h"

#include <new>

class ObjectBody
{
public:
    ObjectBody() = default;

    template <typename... Fields>
    static ObjectBody Of(const Fields&... fields)
    {
        ObjectBody body;
        body.Put(fields...);
        return body;
    }

    ByteSpan Bytes() const { return m_bytes.Span(); }

    // Keeps the storage.
    void Clear() { m_bytes.Clear(); }

    template <typename... Fields>
    void Put(const Fields&... fields)
    {
        StoreFields(PutSpace(SizeOfFields(fields...)), fields...);
    }

    // Both answer the first of the new bytes, and throw std::bad_alloc.
    uint8_t* PutZeros(uint64_t count)
    {
        const uint32_t start = m_bytes.Count();
        if (!m_bytes.Resize(start + count))
            throw std::bad_alloc();
        return m_bytes.Data() + start;
    }

    // For bytes that the caller sets, every one of them.
    uint8_t* PutSpace(uint64_t count)
    {
        const uint32_t start = m_bytes.Count();
        if (!m_bytes.ResizeForOverwrite(start + count))
            throw std::bad_alloc();
        return m_bytes.Data() + start;
    }

private:
    ByteBuffer m_bytes;
};
