#include "codecs/jpeg/libjpeg/workspace.h"

#include "foundation/system/file.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace jpeg
{
namespace
{

// The library counts the offsets within one store in a long, which has 32 bits on Windows. All the buffers together
// bound each one.
constexpr uint64_t kLargestStore = LONG_MAX;

// The temporary files of the imaging library's pages, whose pixels these buffers hold while they are decoded.
constexpr wchar_t kStorePrefix[] = L"iql";

// A store that cannot be made or written leaves the buffers nowhere to go, which is running out of memory.
[[noreturn]] void Throw(ResultCode code = kCodecOutOfMemory)
{
    throw JpegError{code};
}

// A band of coefficients is mostly zeros or mostly not, so the test looks at a line of words at a time.
bool AllZero(const uint8_t* bytes, size_t count)
{
    constexpr size_t kLine = 64;
    size_t at = 0;
    for (; at + kLine <= count; at += kLine)
    {
        uint64_t any = 0;
        for (size_t word = 0; word < kLine; word += sizeof(uint64_t))
        {
            uint64_t value;
            std::memcpy(&value, bytes + at + word, sizeof(value));
            any |= value;
        }
        if (any != 0)
            return false;
    }
    return std::all_of(bytes + at, bytes + count, [](uint8_t byte) { return byte == 0; });
}

bool Touches(const WrittenExtents& extents, const ByteExtent& range)
{
    return std::ranges::any_of(extents, [&](const ByteExtent& extent) { return extent.Overlaps(range); });
}

} // namespace

size_t Workspace::MemoryLimit() const
{
    return static_cast<size_t>(std::min<uint64_t>(m_settings.memoryBytes, std::min<uint64_t>(SIZE_MAX, LONG_MAX)));
}

size_t Workspace::MemoryFor(size_t limit, size_t largest, size_t held) const
{
    if (held <= limit && largest <= limit - held)
        return largest;
    // Without a place for files, memory is the only chance.
    if (!m_settings.tempFolder)
        return largest;
    if (largest > kLargestStore)
        Throw();
    return m_settings.windowBytes;
}

void Workspace::NoteAllocated(size_t bytes)
{
    m_held += bytes;
    m_counts.mostBytesHeld = std::max<uint64_t>(m_counts.mostBytesHeld, m_held);
}

void Workspace::OpenStore(const void* key)
{
    if (!m_settings.tempFolder)
        Throw();
    Store store{key, MakeOwned<CFileStream>(), {}};
    if (!store.file)
        Throw();
    // Plain reads and writes: the library moves whole bands, which a mapped view would take a granule at a time.
    if (Failed(store.file->CreateTemp(kStorePrefix, m_settings.tempFolder)))
        Throw();
    try
    {
        m_stores.push_back(std::move(store));
    }
    catch (const std::bad_alloc&)
    {
        Throw();
    }
    ++m_counts.filesOpened;
}

void Workspace::Transfer(const void* key, void* buffer, int64_t offset, size_t count, bool writing)
{
    Store& store = StoreOf(key);
    if (offset < 0)
        Throw(kCodecInvalidArgument);
    if (writing)
        Write(store, static_cast<const uint8_t*>(buffer), static_cast<uint64_t>(offset), count);
    else
        Read(store, static_cast<uint8_t*>(buffer), static_cast<uint64_t>(offset), count);
}

// Only the extents come from the file.
void Workspace::Read(Store& store, uint8_t* buffer, uint64_t offset, size_t count)
{
    const uint64_t end = offset + count;
    uint64_t at = offset;
    for (const ByteExtent& extent : store.data)
    {
        if (extent.end <= at)
            continue;
        if (extent.start >= end)
            break;
        const uint64_t from = std::max(at, extent.start);
        const uint64_t to = std::min(end, extent.end);
        std::memset(buffer + (at - offset), 0, static_cast<size_t>(from - at));
        const MutableByteSpan part(buffer + (from - offset), static_cast<size_t>(to - from));
        StreamResult read = store.file->SeekTo(static_cast<int64_t>(from));
        if (Succeeded(read))
            read = store.file->ReadBytes(part);
        Moved(read, part.size(), false);
        at = to;
    }
    std::memset(buffer + (at - offset), 0, static_cast<size_t>(end - at));
}

// The file keeps zeros outside its extents, so a band of zeros goes out only over bytes that it replaces.
void Workspace::Write(Store& store, const uint8_t* buffer, uint64_t offset, size_t count)
{
    const ByteExtent range{offset, offset + count};
    if (!Touches(store.data, range) && AllZero(buffer, count))
        return;
    StreamResult written = store.file->SeekTo(static_cast<int64_t>(offset));
    if (Succeeded(written))
        written = store.file->WriteBytes({buffer, count});
    Moved(written, count, true);
    store.data.Add(range);
}

void Workspace::Moved(StreamResult moved, size_t count, bool writing)
{
    if (Failed(moved))
        Throw();
    ++m_counts.transfers;
    (writing ? m_counts.bytesWritten : m_counts.bytesRead) += count;
}

void Workspace::CloseStore(const void* key)
{
    std::erase_if(m_stores, [key](const Store& store) { return store.key == key; });
}

Workspace::Store& Workspace::StoreOf(const void* key)
{
    const auto found = std::ranges::find(m_stores, key, &Store::key);
    if (found == m_stores.end())
        Throw(kCodecInvalidArgument);
    return *found;
}

} // namespace jpeg
