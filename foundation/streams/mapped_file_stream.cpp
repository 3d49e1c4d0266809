/*
 * Copies bytes to and from a view that each stream slides over one file mapping, which the store
 * shares among clones. Size counts the data and capacity the mapped extent; Reserve raises the
 * capacity through Remap before a write passes it. A new extent needs the old views gone, so the
 * store links its streams and unmaps them, and MapPosition brings a view back when a stream next
 * needs one. Bytes between size and staleEnd may hold old data, which SetSize clears before it
 * exposes them.
 */
#include "foundation/streams/mapped_file_stream.h"

#include "foundation/system/fault_guard.h"
#include "foundation/system/system_info.h"

#include <algorithm>

namespace
{

constexpr int64_t kGranulesPerView = 2;
// Leaves room for ExtentFor to add a granule without overflow.
constexpr int64_t kLargestSize = INT64_MAX / 2;
constexpr std::wstring_view kPrefixFiller = L"cio";

// The extent is strictly above the size, so even 0 gets a full granule: with granules of 65536,
// 65535 gives 65536 and 65536 gives 131072.
int64_t ExtentFor(int64_t size)
{
    const int64_t granule = AllocationGranularity();
    return (size / granule + 1) * granule;
}

// Near the end the view starts a granule earlier, so that it still spans two.
int64_t ViewBase(int64_t position, int64_t capacity)
{
    const int64_t granule = AllocationGranularity();
    // The system maps views only at multiples of the granule. With granules of 65536 and a
    // capacity of 262144, position 200000 gives 196608 and then 131072, since only one granule is
    // left from 196608 on.
    const int64_t base = position / granule * granule;
    return base > 0 && capacity - base <= granule ? base - granule : base;
}

} // namespace

struct CMappedFileStream::Store : CStreamStore
{
    // Runs when the last stream goes, after that stream's destructor has taken it off the list, so
    // CloseMapping meets no dead stream.
    ~Store() override { Close(); }

    bool IsWritable() const { return HasFlag(access, StreamAccess::Write); }

    // A file cannot be cut while any view of it is open, a clone's included.
    void CloseMapping()
    {
        for (CMappedFileStream* stream = streams; stream; stream = stream->m_nextOnStore)
            stream->m_view.Unmap();
        mapping.Close();
    }

    bool Close()
    {
        CloseMapping();
        // Needs the file open and the size that MarkClosed resets. A second Close finds the access
        // None, and so does not cut the file to 0.
        if (IsWritable())
            static_cast<void>(file.SetSize(size));
        MarkClosed();
        staleEnd = 0;
        return file.Close();
    }

    CFile file;
    CFileMapping mapping;
    CMappedFileStream* streams = nullptr; // all that are on this store
    int64_t staleEnd = 0;                 // the bytes between the size and this are left from earlier data
};

CMappedFileStream::Store& CMappedFileStream::GetStore() const
{
    return *static_cast<Store*>(m_store);
}

// Must run once for each stream: joining again could link the stream to itself, and CloseMapping
// would then never end.
void CMappedFileStream::JoinStore()
{
    m_nextOnStore = std::exchange(GetStore().streams, this);
}

CMappedFileStream::~CMappedFileStream()
{
    if (!m_store)
        return;
    CMappedFileStream** link = &GetStore().streams;
    // There is no test for the list's end, because a stream that has a store is also on its list.
    while (*link != this)
        link = &(*link)->m_nextOnStore;
    *link = m_nextOnStore;
}

StreamResult CMappedFileStream::Open(const wchar_t* path, FileDisposition disposition, StreamAccess access,
                                     FileShare share, FileAttributes attributes)
{
    Close();
    if (!HasFlag(access, StreamAccess::ReadWrite))
        return kIoInvalidAccessMode;
    if (!m_store)
    {
        if (!EnsureStore<Store>())
            return kIoOutOfMemory;
        JoinStore();
    }

    Store& store = GetStore();
    const bool writable = HasFlag(access, StreamAccess::Write);
    const ResultCode opened = store.file.Open(path, disposition, writable, share, attributes);
    const StreamResult size = Failed(opened) ? opened : store.file.GetSize();
    if (Failed(size))
    {
        Close();
        return {size.Code(), kIoFailedToInitialise};
    }
    // Set before the mapping is made, so that Close cuts a writable file back to its size if
    // Create fails.
    store.access = writable ? StreamAccess::ReadWrite : StreamAccess::Read;
    store.size = size.Value();

    // An empty mapping cannot be created.
    store.capacity = writable && store.size == 0 ? ExtentFor(0) : store.size;
    if (const ResultCode mapped = store.mapping.Create(store.file, store.capacity, writable); Failed(mapped))
    {
        Close();
        return {mapped, kIoCriticalFailure};
    }
    return size;
}

StreamResult CMappedFileStream::CreateTemp(const wchar_t* prefix, const wchar_t* folder, CStrBufW* outPath)
{
    Close();
    CStrBufW place(folder);
    const CStrBufW longPrefix = StrBufConcatW(TextView(prefix), kPrefixFiller);
    // A copy that differs from the folder shows that memory ran out. The filler makes an empty
    // joined prefix mean the same, even where the caller's prefix is empty. Both copies are made
    // before outPath is freed, so the arguments may point into its text.
    const bool copied = place.View() == TextView(folder) && !longPrefix.IsEmpty();
    if (outPath)
        outPath->Free();
    if (!copied)
        return kIoOutOfMemory;
    if (place.IsEmpty())
        RETURN_IF_FAILED(GetTempFolder(place));

    CStrBufW path;
    RETURN_IF_FAILED(CreateUniqueFile(place.Text(), longPrefix.Text(), path));
    const StreamResult opened = Open(path.Text(), FileDisposition::CreateAlways, StreamAccess::ReadWrite,
                                     FileShare::Read, FileAttributes::Temporary | FileAttributes::DeleteOnClose);
    if (Failed(opened))
        RemoveFile(path.Text());
    else if (outPath)
        *outPath = std::move(path);
    return opened;
}

bool CMappedFileStream::ViewHolds(uint32_t count) const
{
    return m_view.Data() && m_position >= m_view.Offset() && m_position + count <= m_view.Offset() + m_view.Size();
}

StreamResult CMappedFileStream::MapPosition()
{
    if (ViewHolds(1))
        return 0;
    const Store& store = GetStore();
    const int64_t base = ViewBase(m_position, store.capacity);
    const int64_t size = std::min(kGranulesPerView * AllocationGranularity(), store.capacity - base);
    const ResultCode mapped = m_view.Map(store.mapping, base, static_cast<uint32_t>(size));
    return Failed(mapped) ? StreamResult(mapped, kIoFailure) : StreamResult{0};
}

// Calls `transfer(view, done, piece)` for each run of the next `count` bytes that one view holds, and moves past them.
// A failure leaves the position where it was.
template <typename Transfer>
StreamResult CMappedFileStream::ForEachPiece(int64_t count, Transfer transfer)
{
    const int64_t start = m_position;
    for (int64_t done = 0; done < count; done = m_position - start)
    {
        StreamResult result = MapPosition();
        // With a view of 0 to 131072, 1000 bytes at 131000 go as 72 and then 928 through the next
        // view.
        const int64_t piece = std::min(count - done, m_view.Offset() + m_view.Size() - m_position);
        if (Succeeded(result))
            result = transfer(ViewAtPosition(), static_cast<size_t>(done), static_cast<size_t>(piece));
        if (Failed(result))
        {
            m_position = start;
            return result;
        }
        m_position += piece;
    }
    return count;
}

StreamResult CMappedFileStream::Read(void* buffer, uint32_t count)
{
    RETURN_IF_FAILED(CheckRead(count));
    return ForEachPiece(count, [buffer](const uint8_t* view, size_t done, size_t piece) {
        // A failing disk shows up as a fault while mapped memory is touched, not as a return code,
        // so the copy is guarded.
        return GuardedCopy(static_cast<uint8_t*>(buffer) + done, view, piece) ? kOk : kIoReadFault;
    });
}

StreamResult CMappedFileStream::Write(const void* buffer, uint32_t count)
{
    RETURN_IF_FAILED(CheckWrite());
    const int64_t end = m_position + count;
    const auto copyIn = [buffer](uint8_t* view, size_t done, size_t piece) {
        return GuardedCopy(view, static_cast<const uint8_t*>(buffer) + done, piece) ? kOk : kIoWriteFault;
    };

    StreamResult result;
    // A view lies within the capacity, so a range inside it needs neither Reserve nor another
    // view.
    if (ViewHolds(count)) [[likely]]
        result = copyIn(ViewAtPosition(), 0, count);
    else if (result = Reserve(end); Succeeded(result))
        result = ForEachPiece(count, copyIn);
    if (Failed(result))
    {
        RollBack(end - count, GetSize(), end);
        return result;
    }
    m_position = end;
    m_store->size = std::max(m_store->size, end);
    return count;
}

StreamResult CMappedFileStream::WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count)
{
    RETURN_IF_FAILED(CheckWrite());
    if (count < 0 || count > kLargestSize)
        return kIoInvalidArgument;
    const int64_t position = m_position;
    const int64_t size = GetSize();
    // Grows once instead of piece by piece, but by no more than the source could supply: a count
    // of 1 GiB from a source of 1 MiB reserves 1 MiB.
    RETURN_IF_FAILED(Reserve(position + std::min(count, source.GetSize())));

    // The source must not fill the view itself: nothing would guard its copy.
    const StreamResult result = CopyThroughBuffer(source, origin, offset, count);
    // Pieces already written have moved the position and perhaps the size. Both go back, but data
    // overwritten below the old size stays overwritten.
    if (Failed(result))
        RollBack(position, size, GetSize());
    return result;
}

// Takes back what a failed write added.
void CMappedFileStream::RollBack(int64_t position, int64_t size, int64_t touchedEnd)
{
    // Remap closes the stream when it cannot restore a mapping, and a closed store must keep its
    // size of 0.
    if (!IsOpen())
        return;
    Store& store = GetStore();
    store.staleEnd = std::max(store.staleEnd, std::min(touchedEnd, store.capacity));
    store.size = size;
    m_position = position;
}

// Replaces the mapping. When that fails the old extent is mapped again, or else the stream is closed.
StreamResult CMappedFileStream::Remap(int64_t extent)
{
    Store& store = GetStore();
    store.CloseMapping();
    const ResultCode mapped = store.mapping.Create(store.file, extent, true);
    if (Succeeded(mapped))
        return store.capacity = extent;
    const ResultCode restored = store.mapping.Create(store.file, store.capacity, true);
    if (Failed(restored))
        Close();
    return {Failed(restored) ? restored : mapped, kIoCriticalFailure};
}

StreamResult CMappedFileStream::Reserve(int64_t needed)
{
    return needed <= m_store->capacity ? m_store->capacity : Remap(ExtentFor(needed));
}

StreamResult CMappedFileStream::ClearStaleBytes(int64_t end)
{
    // ForEachPiece works at m_position, so the position is borrowed and put back. With size 100,
    // staleEnd 500 and end 300, bytes 100 to 299 are cleared; an end below the size gives a
    // negative count, taken as 0.
    const int64_t position = std::exchange(m_position, m_store->size);
    const int64_t count = std::min(end, GetStore().staleEnd) - m_position;
    const StreamResult result = ForEachPiece(std::max<int64_t>(count, 0), [](uint8_t* view, size_t, size_t piece) {
        return RunGuarded([=] { std::memset(view, 0, piece); }) == 0 ? kOk : kIoWriteFault;
    });
    m_position = position;
    return result;
}

StreamResult CMappedFileStream::SetSize(int64_t size)
{
    RETURN_IF_FAILED(CheckAccess(StreamAccess::Write));
    if (size < 0 || size > kLargestSize)
        return kIoInvalidArgument;
    RETURN_IF_FAILED(Reserve(size));
    RETURN_IF_FAILED(ClearStaleBytes(size));
    Store& store = GetStore();
    // Shrinking from 1000 to 100 leaves old data up to 1000, which a later SetSize(400) must clear
    // from 100 on. This reads the old size, so it comes before the new one is stored.
    store.staleEnd = std::max(store.staleEnd, store.size);
    m_position = std::min(m_position, size);
    return store.size = size;
}

StreamResult CMappedFileStream::Trim()
{
    RETURN_IF_FAILED(CheckAccess(StreamAccess::Write));
    Store& store = GetStore();
    if (store.size < store.capacity)
    {
        store.CloseMapping();
        const bool cut = Succeeded(store.file.FlushBuffers()) && Succeeded(store.file.SetSize(store.size));
        if (cut)
            store.staleEnd = 0;

        // Keeping the old extent is no failure: it is all that can be done for an empty file.
        const StreamResult remapped = Remap(cut ? store.size : store.capacity);
        // Size 0 cannot be mapped, so Remap restores the old extent and answers an error that is
        // dropped here. The error is returned only if the restoring failed too and the stream is
        // closed.
        if (!IsOpen())
            return remapped;
    }
    Flush();
    return store.capacity;
}

bool CMappedFileStream::Close()
{
    m_position = 0;
    return m_store && GetStore().Close();
}

Owned<CStream> CMappedFileStream::Clone(StreamResult* result)
{
    Owned<CStream> clone = ShareStoreWith(MakeOwned<CMappedFileStream>(), result);
    if (clone)
        static_cast<CMappedFileStream&>(*clone).JoinStore();
    return clone;
}
