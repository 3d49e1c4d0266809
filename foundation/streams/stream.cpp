/*
 * Supplies what the stream kinds share: seeking, range checks, reads that keep the position, and
 * the counted store behind clones. Locate turns an origin and an offset into a checked absolute
 * position, both for Seek and for the longer operations that go piece by piece. Those use the
 * virtual reads and writes, so the rules of each kind still apply.
 */
#include "foundation/streams/stream.h"

#include "foundation/checked.h"

#include <algorithm>

namespace
{

constexpr int64_t kPieceSize = 4096;

} // namespace

CStream::~CStream()
{
    // The count starts at 1 for the stream that made the store. It is not atomic, which is why
    // clones must stay on one thread.
    if (m_store && --m_store->refCount == 0)
        delete m_store;
}

StreamResult CStream::Seek(SeekOrigin origin, int64_t offset)
{
    const StreamResult target = Locate(origin, offset);
    RETURN_IF_FAILED(target);
    return m_position = target.Value();
}

StreamResult CStream::ReadAt(void* buffer, uint32_t count, SeekOrigin origin, int64_t offset)
{
    const int64_t position = GetPosition();
    RETURN_IF_FAILED(Seek(origin, offset));
    const StreamResult result = Read(buffer, count);
    if (Failed(SeekTo(position)))
        m_position = position; // it lay beyond the end already
    return result;
}

StreamResult CStream::Trim()
{
    RETURN_IF_FAILED(CheckAccess(StreamAccess::None));
    return GetSize();
}

bool CStream::CompareRange(int64_t length, int64_t offset, CStream* other, int64_t otherOffset)
{
    if (!other || Failed(Locate(SeekOrigin::Begin, offset)) || Failed(other->Locate(SeekOrigin::Begin, otherOffset)))
        return false;
    uint8_t ours[kPieceSize];
    uint8_t theirs[kPieceSize];
    // A length of 10000 goes as 4096, 4096 and 1808. A length of 0 or less compares equal once
    // both offsets are valid.
    for (int64_t done = 0; done < length; done += kPieceSize)
    {
        const auto count = static_cast<uint32_t>(std::min(kPieceSize, length - done));
        if (Failed(ReadAt(ours, count, SeekOrigin::Begin, offset + done)) ||
            Failed(other->ReadAt(theirs, count, SeekOrigin::Begin, otherOffset + done)) ||
            std::memcmp(ours, theirs, count) != 0)
            return false;
    }
    return true;
}

StreamResult CStream::ReadBytes(MutableByteSpan buffer)
{
    const auto count = CheckedCast<uint32_t>(buffer.size());
    // Tests whether the size fits 32 bits, not whether it is 0: an empty span still reaches Read
    // and its checks.
    return count ? Read(buffer.data(), *count) : kIoInvalidArgument;
}

StreamResult CStream::WriteBytes(ByteSpan bytes)
{
    const auto count = CheckedCast<uint32_t>(bytes.size());
    return count ? Write(bytes.data(), *count) : kIoInvalidArgument;
}

StreamResult CStream::ReadSome(MutableByteSpan buffer)
{
    const StreamResult result = ReadBytes(buffer);
    // With 1000 bytes left, a request for 4096 fails with 1000 and is repeated at that length. The
    // size test keeps the second read inside the buffer.
    if (result.Code() != kIoTooLargeRequest || result.Low() >= buffer.size())
        return result;
    return result.Low() == 0 ? StreamResult{0} : Read(buffer.data(), result.Low());
}

StreamResult CStream::CheckRead(uint32_t count) const
{
    RETURN_IF_FAILED(CheckAccess(StreamAccess::Read));
    return count > Remaining() ? StreamResult(kIoTooLargeRequest, ClampToUInt32(Remaining())) : StreamResult{0};
}

StreamResult CStream::Locate(SeekOrigin origin, int64_t offset) const
{
    if (!IsOpen())
        return kIoNotInitialised;
    if (origin > SeekOrigin::End)
        return kIoInvalidSeekMode;
    const int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? GetPosition() : GetSize();
    // The sum is checked because base plus offset may overflow. The size itself is a valid target:
    // from the end of 100 bytes, offset 0 gives 100 and offset 1 is refused.
    const auto target = CheckedSum<int64_t>(base, offset);
    if (!target || *target < 0 || *target > GetSize())
        return kIoInvalidSeekPosition;
    return *target;
}

Owned<CStream> CStream::ShareStoreWith(Owned<CStream> clone, StreamResult* result)
{
    const StreamResult outcome = !m_store ? kIoNotInitialised : !clone ? kIoOutOfMemory : StreamResult{m_store->size};
    if (result)
        *result = outcome;
    if (Failed(outcome))
        return nullptr;
    clone->m_store = m_store;
    ++m_store->refCount;
    return clone;
}

StreamResult CStream::CopyThroughBuffer(CStream& source, SeekOrigin origin, int64_t offset, int64_t count)
{
    if (count <= 0)
        return 0;
    // Resolved once, before the first write: the source may share this store, and a write could
    // then move the end from which SeekOrigin::End counts.
    const StreamResult start = source.Locate(origin, offset);
    RETURN_IF_FAILED(start);
    uint8_t buffer[kPieceSize];
    for (int64_t done = 0; done < count; done += kPieceSize)
    {
        const auto piece = static_cast<uint32_t>(std::min(kPieceSize, count - done));
        RETURN_IF_FAILED(source.ReadAt(buffer, piece, SeekOrigin::Begin, start.Value() + done));
        RETURN_IF_FAILED(Write(buffer, piece));
    }
    return count;
}
