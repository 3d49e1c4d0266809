// The temporary file of a job, behind a buffer that makes a small record cost little more than its copy. The first
// failure is remembered and all later output dropped, so writers need not check each step.
#pragma once

#include "driver/job/file/fields.h"
#include "foundation/memory/owned.h"
#include "foundation/system/file.h"

class JobOutput
{
public:
    bool Create();
    bool IsOpen() const { return m_file.IsOpen(); }
    const CStrBufW& Path() const { return m_path; }
    int64_t Position() const { return m_bufferPosition + m_used; }

    bool HasFailed() const { return m_failed; }
    void Fail() { m_failed = true; }

    // In line wherever it is called, so that a record's fields go from the caller's registers to the buffer: called,
    // it would have them stored for it first, and read them back.
    template <typename... Fields>
    [[gnu::always_inline]] void Put(const Fields&... fields)
    {
        if (SizeOfFields(fields...) <= m_capacity - m_used) [[likely]]
            m_used = static_cast<uint32_t>(StoreFields(m_buffer.Data() + m_used, fields...) - m_buffer.Data());
        else
            PutEach(fields...);
    }

    // Replaces bytes that were put before.
    void Patch(int64_t position, ByteSpan bytes);

    // Both answer whether everything that was put has reached the file.
    bool Flush();
    bool Close();

    // Each ends this object's concern with the file: the first deletes it, the second leaves it to its new owner.
    void Discard();
    void Release();

private:
    // Takes its fields by value, so that the common path need not keep them in memory for a call that it never makes.
    template <typename... Fields>
    [[gnu::noinline]] void PutEach(Fields... fields)
    {
        (PutBytes(FieldBytes(fields)), ...);
    }

    void PutBytes(ByteSpan bytes);
    void WriteAt(int64_t position, ByteSpan bytes);

    CStrBufW m_path;
    CFile m_file;
    CMemBlock m_buffer;
    uint32_t m_capacity = 0;
    uint32_t m_used = 0;
    int64_t m_bufferPosition = 0;
    int64_t m_filePointer = 0; // where the file's own pointer stands
    bool m_failed = false;
};
