/*
 * Moves bytes between the caller and a CFile in the store that clones share, at an explicit offset
 * taken from the stream's own position. Read checks the range, then copies from the read-ahead
 * buffer or goes straight to the file; Advance then moves the position and turns a short transfer
 * into a failure. Buffer, event and position belong to one stream, while file, size and access
 * belong to the store, so Close on one stream closes the file for its clones too.
 */
#include "foundation/streams/file_stream.h"

#include <algorithm>
#include <cstring>

namespace
{

// Both the buffer's size and the limit below which a read uses it, so a refill has room for the
// whole request.
constexpr uint32_t kReadAheadBytes = 64 * 1024;

} // namespace

struct CFileStream::Store : CStreamStore
{
    CFile file;
};

CFile& CFileStream::File() const
{
    return static_cast<Store*>(m_store)->file;
}

StreamResult CFileStream::Open(const wchar_t* path, FileDisposition disposition, StreamAccess access, FileShare share,
                               FileAttributes attributes)
{
    Close();
    if (!HasFlag(access, StreamAccess::ReadWrite))
        return kIoInvalidAccessMode;
    if (!EnsureStore<Store>())
        return kIoOutOfMemory;

    const bool writable = HasFlag(access, StreamAccess::Write);
    StreamResult result = m_event.Create();
    if (Succeeded(result))
        result = File().Open(path, disposition, writable, share, attributes | FileAttributes::Overlapped);
    if (Succeeded(result))
        result = File().GetSize();
    if (Failed(result))
    {
        // Access is still None here, so a stream whose opening failed half way does not count as
        // open. The store object is kept for a later Open.
        Close();
        return {result.Code(), kIoFailedToInitialise};
    }
    m_store->access = writable ? StreamAccess::ReadWrite : StreamAccess::Read;
    return m_store->capacity = m_store->size = result.Value();
}

// Moves past what a transfer of `count` bytes really moved, also when it failed part way.
StreamResult CFileStream::Advance(StreamResult transfer, uint32_t count)
{
    m_position += transfer.Low();
    RETURN_IF_FAILED(transfer);
    return transfer.Low() < count ? StreamResult(kIoFailure, transfer.Low()) : transfer;
}

StreamResult CFileStream::CreateTemp(const wchar_t* prefix, const wchar_t* folder)
{
    CStrBufW systemFolder;
    if (!folder)
        RETURN_IF_FAILED(GetTempFolder(systemFolder));
    CStrBufW path;
    RETURN_IF_FAILED(CreateUniqueFile(folder ? folder : systemFolder.Text(), prefix, path));
    const StreamResult opened = Open(path.Text(), FileDisposition::CreateAlways, StreamAccess::ReadWrite,
                                     FileShare::Read, FileAttributes::Temporary | FileAttributes::DeleteOnClose);
    if (Failed(opened))
        RemoveFile(path.Text());
    return opened;
}

StreamResult CFileStream::Read(void* buffer, uint32_t count)
{
    RETURN_IF_FAILED(CheckRead(count));
    if (ReadsAhead(count))
        return ReadAhead(static_cast<uint8_t*>(buffer), count);
    return Advance(File().ReadAt(m_position, {static_cast<uint8_t*>(buffer), count}, &m_event), count);
}

// A file that this stream may write could change under the buffer, and a large read gains nothing by it.
bool CFileStream::ReadsAhead(uint32_t count) const
{
    return m_store->access == StreamAccess::Read && count < kReadAheadBytes;
}

StreamResult CFileStream::ReadAhead(uint8_t* buffer, uint32_t count)
{
    // With 65536 bytes held from 0, a read of 10 at 65530 ends at 65540 and refills from 65530;
    // the 6 bytes already held are read again.
    const bool holds = m_position >= m_aheadStart && m_position + count <= m_aheadStart + m_aheadBytes;
    if (!holds)
    {
        if (!m_ahead)
            m_ahead = CMemBlock(kReadAheadBytes);
        if (!m_ahead)
            return Advance(File().ReadAt(m_position, {buffer, count}, &m_event), count);
        // Rows stored top first are read backwards.
        const bool backwards = m_aheadBytes != 0 && m_position < m_aheadStart;
        // Going backwards, the buffer ends where the request ends: 1000 bytes at 200000, with the
        // old buffer at 201000, start the read at 135464, so the row before, at 199000, is then
        // held too.
        const int64_t start = backwards ? std::max<int64_t>(0, m_position + count - kReadAheadBytes) : m_position;
        // Emptied first, so that a failed read leaves no range that claims to hold overwritten
        // bytes.
        m_aheadBytes = 0;
        const StreamResult read = File().ReadAt(start, {m_ahead.Data(), kReadAheadBytes}, &m_event);
        RETURN_IF_FAILED(read);
        m_aheadStart = start;
        m_aheadBytes = read.Low();
    }
    // A short read may stop before the request's end or even before its start. The clamp then
    // gives fewer bytes or 0, and Advance reports the failure.
    const auto available =
        static_cast<uint32_t>(std::clamp<int64_t>(m_aheadStart + m_aheadBytes - m_position, 0, count));
    std::memcpy(buffer, m_ahead.Data() + (m_position - m_aheadStart), available);
    return Advance(StreamResult{available}, count);
}

StreamResult CFileStream::Write(const void* buffer, uint32_t count)
{
    RETURN_IF_FAILED(CheckWrite());
    const ByteSpan bytes(static_cast<const uint8_t*>(buffer), count);
    const StreamResult result = Advance(File().WriteAt(m_position, bytes, &m_event), count);
    // Taken from the position after Advance, so bytes that a failed write did move still count
    // towards the size.
    m_store->capacity = m_store->size = std::max(m_store->size, m_position);
    return result;
}

StreamResult CFileStream::WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count)
{
    return CopyThroughBuffer(source, origin, offset, count);
}

StreamResult CFileStream::SetSize(int64_t size)
{
    RETURN_IF_FAILED(CheckAccess(StreamAccess::None));
    if (size < 0)
        return kIoInvalidArgument;
    RETURN_IF_FAILED(File().SetSize(size));
    m_position = std::min(m_position, size);
    return m_store->capacity = m_store->size = size;
}

bool CFileStream::Close()
{
    m_position = 0;
    m_ahead.Free();
    m_aheadBytes = 0;
    if (!m_store)
        return false;
    m_store->MarkClosed();
    return File().Close();
}

Owned<CStream> CFileStream::Clone(StreamResult* result)
{
    Owned<CFileStream> clone = MakeOwned<CFileStream>();
    // A clone needs an event of its own, since each stream passes its event to its own transfers.
    // A null clone goes through as kOk, and ShareStoreWith reports it.
    if (const ResultCode created = clone ? clone->m_event.Create() : kOk; Failed(created))
    {
        if (result)
            *result = created;
        return nullptr;
    }
    return ShareStoreWith(std::move(clone), result);
}
