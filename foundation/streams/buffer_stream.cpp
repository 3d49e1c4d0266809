#include "foundation/streams/buffer_stream.h"

#include "foundation/checked.h"

struct CBufferStream::Store : CStreamStore
{
    uint8_t* data = nullptr;
};

uint8_t*& CBufferStream::Data() const
{
    return static_cast<Store*>(m_store)->data;
}

StreamResult CBufferStream::Attach(void* data, uint32_t size, StreamAccess access)
{
    Close();
    if (!HasFlag(access, StreamAccess::ReadWrite))
        return kIoInvalidAccessMode;
    if (!data || size == 0)
        return kIoFailedToInitialise;
    if (!EnsureStore<Store>())
        return kIoOutOfMemory;
    Data() = static_cast<uint8_t*>(data);
    m_store->access = access & StreamAccess::ReadWrite;
    return m_store->capacity = m_store->size = size;
}

StreamResult CBufferStream::AttachForReading(ByteSpan data)
{
    const auto size = CheckedCast<uint32_t>(data.size());
    return size ? Attach(const_cast<uint8_t*>(data.data()), *size, StreamAccess::Read) : kIoInvalidArgument;
}

StreamResult CBufferStream::CheckRoom(int64_t count) const
{
    RETURN_IF_FAILED(CheckWrite());
    if (count < 0)
        return kIoInvalidArgument;
    return count > Remaining() ? StreamResult(kIoTooLargeRequest, ClampToUInt32(Remaining())) : StreamResult{0};
}

StreamResult CBufferStream::Read(void* buffer, uint32_t count)
{
    RETURN_IF_FAILED(CheckRead(count));
    if (count != 0)
        std::memmove(buffer, Data() + m_position, count);
    m_position += count;
    return count;
}

StreamResult CBufferStream::Write(const void* buffer, uint32_t count)
{
    RETURN_IF_FAILED(CheckRoom(count));
    if (count != 0)
        std::memmove(Data() + m_position, buffer, count);
    m_position += count;
    return count;
}

StreamResult CBufferStream::WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count)
{
    RETURN_IF_FAILED(CheckRoom(count));
    RETURN_IF_FAILED(source.ReadAt(Data() + m_position, static_cast<uint32_t>(count), origin, offset));
    m_position += count;
    return count;
}

StreamResult CBufferStream::SetSize(int64_t)
{
    return kIoUnsupportedOperation;
}

bool CBufferStream::Close()
{
    m_position = 0;
    if (!IsOpen())
        return false;
    Data() = nullptr;
    m_store->MarkClosed();
    return true;
}

Owned<CStream> CBufferStream::Clone(StreamResult* result)
{
    return ShareStoreWith(MakeOwned<CBufferStream>(), result);
}
