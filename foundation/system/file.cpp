/*
 * Opens, sizes, reads, writes and maps files through Win32, and turns its errors into result
 * codes. ReadAt, WriteAt and Write share one loop, Transfer, which splits large requests and
 * counts what moved. A CFileMapping is made from an open CFile, and a CMappedView from that
 * mapping; opening any of them again first closes what it held. The functions at the end work on
 * paths, and create and try out temporary files.
 */
#include "foundation/system/file.h"

#include "foundation/windows/handles.h"

#include <algorithm>
#include <optional>

namespace
{

// Win32 counts a transfer in a DWORD, so a longer span goes in pieces of at most 1 GiB.
constexpr size_t kLargestTransfer = 0x40000000;

// Clears the caller's handle before `owner` closes it, so a second call finds null and answers
// false.
bool CloseIfOpen(void*& handle)
{
    const UniqueHandle owner(std::exchange(handle, nullptr));
    return static_cast<bool>(owner);
}

DWORD HighWord(int64_t value)
{
    return static_cast<DWORD>(value >> 32);
}

// `start` is ReadFile or WriteFile. Without an offset, the transfer begins at the file pointer.
template <typename Byte, typename Start>
StreamResult Transfer(HANDLE file, std::optional<int64_t> offset, std::span<Byte> bytes, const CIoEvent* event,
                      Start start)
{
    uint32_t total = 0;
    while (total < bytes.size())
    {
        const auto piece = static_cast<DWORD>(std::min(bytes.size() - total, kLargestTransfer));
        OVERLAPPED place{};
        if (offset)
        {
            // The position is worked out anew for each piece: from offset 0xC0000000, the second
            // piece starts at 0x100000000, which gives Offset 0 and OffsetHigh 1.
            place.Offset = static_cast<DWORD>(*offset + total);
            place.OffsetHigh = HighWord(*offset + total);
            place.hEvent = event ? event->Handle() : nullptr;
        }

        DWORD moved = 0;
        // An overlapped file may answer before the transfer is over. The wait keeps `place` and
        // the buffer alive until the system has finished with them.
        const bool done = start(file, bytes.data() + total, piece, &moved, offset ? &place : nullptr) ||
                          (GetLastError() == ERROR_IO_PENDING && GetOverlappedResult(file, &place, &moved, TRUE));
        // Reading at or past the end is no failure: nothing moved, so the loop ends below with the
        // count so far.
        if (!done && GetLastError() != ERROR_HANDLE_EOF)
            return {LastSystemResult(), total};
        total += moved;
        if (moved < piece)
            break;
    }
    return total;
}

} // namespace

CIoEvent::~CIoEvent()
{
    CloseIfOpen(m_handle);
}

ResultCode CIoEvent::Create()
{
    // One event serves many transfers, because the system resets it whenever an overlapped
    // operation starts.
    if (!m_handle)
        m_handle = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return m_handle ? kOk : LastSystemResult();
}

ResultCode CFile::Open(const wchar_t* path, FileDisposition disposition, bool writable, FileShare share,
                       FileAttributes attributes)
{
    Close();
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, while this class takes null to mean
    // that nothing is open.
    m_handle = NullIfInvalid(CreateFileW(path, GENERIC_READ | (writable ? GENERIC_WRITE : 0), ToUnderlying(share),
                                         nullptr, ToUnderlying(disposition), ToUnderlying(attributes), nullptr));
    return m_handle ? kOk : LastSystemResult();
}

bool CFile::Close()
{
    return CloseIfOpen(m_handle);
}

StreamResult CFile::GetSize() const
{
    LARGE_INTEGER size;
    return GetFileSizeEx(m_handle, &size) ? StreamResult{size.QuadPart} : LastSystemResult();
}

ResultCode CFile::SetSize(int64_t size)
{
    const LARGE_INTEGER end{.QuadPart = size};
    // SetEndOfFile cuts or extends at the file pointer, so the pointer moves first. It stays at
    // `size`, and a later Write begins there unless Seek comes in between.
    return SetFilePointerEx(m_handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(m_handle) ? kOk : LastSystemResult();
}

ResultCode CFile::FlushBuffers()
{
    return FlushFileBuffers(m_handle) ? kOk : LastSystemResult();
}

StreamResult CFile::ReadAt(int64_t offset, MutableByteSpan buffer, const CIoEvent* event)
{
    // On a file that is not overlapped this moves the file pointer too, so Seek must come before
    // the next Write.
    return Transfer(m_handle, offset, buffer, event, ReadFile);
}

StreamResult CFile::WriteAt(int64_t offset, ByteSpan bytes, const CIoEvent* event)
{
    return Transfer(m_handle, offset, bytes, event, WriteFile);
}

ResultCode CFile::Seek(int64_t offset)
{
    const LARGE_INTEGER place{.QuadPart = offset};
    return SetFilePointerEx(m_handle, place, nullptr, FILE_BEGIN) ? kOk : LastSystemResult();
}

StreamResult CFile::Write(ByteSpan bytes)
{
    return Transfer(m_handle, std::nullopt, bytes, nullptr, WriteFile);
}

ResultCode CFileMapping::Create(const CFile& file, int64_t extent, bool writable)
{
    Close();
    // Map chooses the view's access from this, since a view may not ask for more than its mapping
    // allows.
    m_writable = writable;
    // An extent of 0 stands for the file's current size, and fails when the file is empty.
    m_handle = CreateFileMappingW(file.Handle(), nullptr, writable ? PAGE_READWRITE : PAGE_READONLY, HighWord(extent),
                                  static_cast<DWORD>(extent), nullptr);
    return m_handle ? kOk : LastSystemResult();
}

void CFileMapping::Close()
{
    CloseIfOpen(m_handle);
}

ResultCode CMappedView::Map(const CFileMapping& mapping, int64_t offset, uint32_t size)
{
    Unmap();
    // FILE_MAP_WRITE grants reading as well.
    m_data = static_cast<uint8_t*>(MapViewOfFile(mapping.m_handle, mapping.m_writable ? FILE_MAP_WRITE : FILE_MAP_READ,
                                                 HighWord(offset), static_cast<DWORD>(offset), size));
    if (!m_data)
        return LastSystemResult();
    m_offset = offset;
    m_size = size;
    return kOk;
}

void CMappedView::Unmap()
{
    if (m_data)
        UnmapViewOfFile(std::exchange(m_data, nullptr));
    // The offset keeps its last value, which means nothing while the size is 0.
    m_size = 0;
}

ResultCode GetTempFolder(CStrBufW& folder)
{
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(std::size(path), path);
    if (length == 0)
        return LastSystemResult();
    // If the array is too small, the answer is the size needed including the terminator; on
    // success it is the length without it.
    if (length >= std::size(path))
        return SystemResult(ERROR_BUFFER_OVERFLOW);
    folder = StrBufConcatW(path, path[length - 1] == L'\\' ? L"" : L"\\");
    // The path has at least one character here, so an empty result can only mean that memory ran
    // out.
    return folder.IsEmpty() ? kIoOutOfMemory : kOk;
}

ResultCode CreateUniqueFile(const wchar_t* folder, const wchar_t* prefix, CStrBufW& path)
{
    // The name adds a backslash, three characters, four digits and ".tmp", and must fit a path.
    constexpr size_t kLongestFolder = MAX_PATH - 14;
    // With MAX_PATH at 260, a folder of 246 characters passes and one of 247 is refused.
    if (TextView(folder).size() > kLongestFolder)
        return SystemResult(ERROR_BUFFER_OVERFLOW);
    wchar_t name[MAX_PATH];
    // The 0 makes the system look for a free name and create the file, which reserves the name.
    if (!GetTempFileNameW(folder, prefix, 0, name))
        return LastSystemResult();
    if (Succeeded(StrBufAssignW(path, name)))
        return kOk;
    // The file exists by now, and the caller would not learn its name to delete it.
    RemoveFile(name);
    return kIoOutOfMemory;
}

bool RemoveFile(const wchar_t* path)
{
    return DeleteFileW(path);
}

ResultCode TestTempFolder(const wchar_t* folder, int32_t length)
{
    CStrBufW place;
    // The folder may be only the first part of a longer text, and Win32 needs a terminator.
    if (Failed(StrBufAssignW(place, folder, length < 1 ? kUpToTerminator : length)))
        return kCommonOutOfMemory;
    CStrBufW path;
    RETURN_IF_FAILED(CreateUniqueFile(place.Text(), L"iql", path));
    // The unnamed CFile closes at the end of this statement. It does not share deletion, so
    // RemoveFile would fail while it was open.
    const ResultCode opened =
        CFile().Open(path.Text(), FileDisposition::CreateAlways, true, FileShare::Read, FileAttributes::Temporary);
    RemoveFile(path.Text());
    return opened;
}
