#include "codecs/jpeg/libjpeg/workspace.h"

#include <algorithm>
#include <climits>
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
    Store store{key, MakeOwned<CTempFileStream>()};
    if (!store.file)
        Throw();
    if (const StreamResult opened = store.file->CreateTemp(kStorePrefix, m_settings.tempFolder); Failed(opened))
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
    CTempFileStream& file = StoreOf(key);
    StreamResult moved = file.SeekTo(offset);
    if (Succeeded(moved))
        moved = writing ? file.WriteBytes({static_cast<const uint8_t*>(buffer), count})
                        : file.ReadBytes({static_cast<uint8_t*>(buffer), count});
    if (Failed(moved))
        Throw();
    ++m_counts.transfers;
    (writing ? m_counts.bytesWritten : m_counts.bytesRead) += count;
}

void Workspace::CloseStore(const void* key)
{
    std::erase_if(m_stores, [key](const Store& store) { return store.key == key; });
}

CTempFileStream& Workspace::StoreOf(const void* key)
{
    const auto found = std::ranges::find(m_stores, key, &Store::key);
    if (found == m_stores.end())
        Throw(kCodecInvalidArgument);
    return *found->file;
}

} // namespace jpeg
