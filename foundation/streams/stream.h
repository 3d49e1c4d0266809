// The random-access byte stream through which all input and output goes. A stream and its clones share one store, each
// with a position of its own, and stay on one thread.
#pragma once

#include "foundation/bytes.h"
#include "foundation/flags.h"
#include "foundation/memory/owned.h"
#include "foundation/streams/stream_result.h"

#include <optional>

enum class SeekOrigin : uint32_t
{
    Begin,
    Current,
    End,
};

enum class StreamAccess : uint32_t
{
    None = 0,
    Read = 1,
    Write = 2,
    ReadWrite = 3,
};
DEFINE_FLAG_OPERATORS(StreamAccess)

enum class StreamKind : uint32_t
{
    MappedFile = 0,
    Buffer = 1,
    Memory = 2,
    File = 4,
};

// The backing of a stream and its clones; each kind of stream adds what it holds open.
class CStreamStore : public CMemObject
{
public:
    virtual ~CStreamStore() = default;

    void MarkClosed()
    {
        capacity = 0;
        size = 0;
        access = StreamAccess::None;
    }

    uint32_t refCount = 1;
    int64_t capacity = 0;
    int64_t size = 0;
    StreamAccess access = StreamAccess::None; // None while the store is closed
};

class CStream : public CMemObject
{
public:
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;
    virtual ~CStream();

    virtual int64_t GetPosition() const { return m_position; }
    virtual int64_t GetCapacity() const { return m_store ? m_store->capacity : 0; }
    virtual int64_t GetSize() const { return m_store ? m_store->size : 0; }
    virtual StreamAccess GetAccess() const { return m_store ? m_store->access : StreamAccess::None; }
    virtual StreamKind GetKind() const = 0;

    // Answers the new position, which must lie between 0 and the size.
    virtual StreamResult Seek(SeekOrigin origin, int64_t offset);

    // All or nothing: a read that would pass the end answers kIoTooLargeRequest with the bytes that are left.
    virtual StreamResult Read(void* buffer, uint32_t count) = 0;
    virtual StreamResult Write(const void* buffer, uint32_t count) = 0;

    // Leaves the position where it was.
    virtual StreamResult ReadAt(void* buffer, uint32_t count, SeekOrigin origin, int64_t offset);

    // Writes `count` bytes that `source` holds at the given place, and leaves the source's position where it was.
    virtual StreamResult WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count) = 0;

    // New bytes are zero.
    virtual StreamResult SetSize(int64_t size) = 0;

    // Shrinks the backing to the data, and answers the capacity.
    virtual StreamResult Trim();
    virtual void Flush() {}

    // Closes the store, for the clones too. True when something was released.
    virtual bool Close() = 0;

    // A new stream on the same store, at position 0. `result` receives the size or the reason for a null.
    virtual Owned<CStream> Clone(StreamResult* result = nullptr) = 0;

    // True when both ranges can be read and are equal. Both positions stay where they were.
    virtual bool CompareRange(int64_t length, int64_t offset, CStream* other, int64_t otherOffset);

    // All the stream's bytes, where they lie one after another in memory that a reader may look at in place: valid
    // until the stream is written, resized or closed. Streams that reach their bytes only by reading decline.
    virtual std::optional<ByteSpan> ContiguousBytes() const { return std::nullopt; }

    bool IsOpen() const { return GetAccess() != StreamAccess::None; }
    StreamResult SeekTo(int64_t position) { return Seek(SeekOrigin::Begin, position); }
    StreamResult ReadBytes(MutableByteSpan buffer);
    StreamResult WriteBytes(ByteSpan bytes);

    // Reads as much of `buffer` as the stream still holds, and answers that count: 0 at the end.
    StreamResult ReadSome(MutableByteSpan buffer);

protected:
    CStream() = default;

    // The position may lie beyond the end, after a clone has shrunk the store.
    int64_t Remaining() const { return m_position < m_store->size ? m_store->size - m_position : 0; }

    ResultCode CheckAccess(StreamAccess needed) const
    {
        if (!m_store || m_store->access == StreamAccess::None)
            return kIoNotInitialised;
        return (m_store->access & needed) == needed ? kOk : kIoInvalidAccessMode;
    }

    // Whether `count` bytes can be read at the position.
    StreamResult CheckRead(uint32_t count) const;

    ResultCode CheckWrite() const
    {
        RETURN_IF_FAILED(CheckAccess(StreamAccess::Write));
        return m_position <= m_store->size ? kOk : kIoInvalidSeekPosition;
    }

    // The position that a seek would reach.
    StreamResult Locate(SeekOrigin origin, int64_t offset) const;

    // Puts `clone`, a stream that was never opened, on this stream's store.
    Owned<CStream> ShareStoreWith(Owned<CStream> clone, StreamResult* result);

    // WriteFrom for the kinds whose storage the source cannot fill directly.
    StreamResult CopyThroughBuffer(CStream& source, SeekOrigin origin, int64_t offset, int64_t count);

    template <typename Store>
    bool EnsureStore()
    {
        if (!m_store)
            m_store = new Store;
        return m_store != nullptr;
    }

    CStreamStore* m_store = nullptr;
    int64_t m_position = 0;
};
