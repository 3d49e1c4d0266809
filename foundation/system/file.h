// Files and file mappings for code that does not see the Windows headers.
#pragma once

#include "foundation/bytes.h"
#include "foundation/flags.h"
#include "foundation/streams/stream_result.h"
#include "foundation/text/str_buf.h"

// The values of these three are those of CreateFileW.
enum class FileDisposition : uint32_t
{
    CreateNew = 1,
    CreateAlways = 2,
    OpenExisting = 3,
    OpenAlways = 4,
    TruncateExisting = 5,
};

enum class FileShare : uint32_t
{
    None = 0,
    Read = 1,
    Write = 2,
    Delete = 4,
};
DEFINE_FLAG_OPERATORS(FileShare)

enum class FileAttributes : uint32_t
{
    None = 0,
    Normal = 0x80,
    Temporary = 0x100,
    DeleteOnClose = 0x04000000,
    SequentialScan = 0x08000000,
    Overlapped = 0x40000000,
};
DEFINE_FLAG_OPERATORS(FileAttributes)

// What a transfer on an overlapped file waits on. Threads that share a file need one each.
class CIoEvent
{
public:
    CIoEvent() = default;
    CIoEvent(const CIoEvent&) = delete;
    CIoEvent& operator=(const CIoEvent&) = delete;
    ~CIoEvent();

    // Does nothing when the event exists already.
    ResultCode Create();
    void* Handle() const { return m_handle; }

private:
    void* m_handle = nullptr;
};

class CFile
{
public:
    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() { Close(); }

    ResultCode Open(const wchar_t* path, FileDisposition disposition, bool writable, FileShare share,
                    FileAttributes attributes);

    // True when a file was open.
    bool Close();
    bool IsOpen() const { return m_handle != nullptr; }
    void* Handle() const { return m_handle; }

    StreamResult GetSize() const;
    ResultCode SetSize(int64_t size);
    ResultCode FlushBuffers();

    // Both answer the bytes transferred, which is fewer than asked for at the end of the file; a failure carries that
    // count in its low word. `event` is needed for an overlapped file only.
    StreamResult ReadAt(int64_t offset, MutableByteSpan buffer, const CIoEvent* event = nullptr);
    StreamResult WriteAt(int64_t offset, ByteSpan bytes, const CIoEvent* event = nullptr);

    // For a file that is not overlapped, and that one thread uses: writes at the file pointer and moves it on. Under
    // Wine a transfer at an offset costs a round trip to the server, and these do not.
    ResultCode Seek(int64_t offset);
    StreamResult Write(ByteSpan bytes);

private:
    void* m_handle = nullptr;
};

class CFileMapping
{
public:
    CFileMapping() = default;
    CFileMapping(const CFileMapping&) = delete;
    CFileMapping& operator=(const CFileMapping&) = delete;
    ~CFileMapping() { Close(); }

    // A writable mapping extends the file to `extent`.
    ResultCode Create(const CFile& file, int64_t extent, bool writable);
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }

private:
    friend class CMappedView;

    void* m_handle = nullptr;
    bool m_writable = false;
};

// Touching a view can fault (a full disk, a lost network): copy in and out with GuardedCopy.
class CMappedView
{
public:
    CMappedView() = default;
    CMappedView(const CMappedView&) = delete;
    CMappedView& operator=(const CMappedView&) = delete;
    ~CMappedView() { Unmap(); }

    // `offset` is a multiple of AllocationGranularity().
    ResultCode Map(const CFileMapping& mapping, int64_t offset, uint32_t size);
    void Unmap();

    uint8_t* Data() const { return m_data; }
    int64_t Offset() const { return m_offset; }
    uint32_t Size() const { return m_size; } // 0 while nothing is mapped

private:
    uint8_t* m_data = nullptr;
    int64_t m_offset = 0;
    uint32_t m_size = 0;
};

// The system's temporary folder, ending in a backslash.
ResultCode GetTempFolder(CStrBufW& folder);

// Creates an empty file with a unique name that starts with the first three characters of `prefix`.
ResultCode CreateUniqueFile(const wchar_t* folder, const wchar_t* prefix, CStrBufW& path);

bool RemoveFile(const wchar_t* path);

// Proves that temporary files can be made in a folder. A length below 1 means up to the terminator.
ResultCode TestTempFolder(const wchar_t* folder, int32_t length = kUpToTerminator);
