// foundation/system/file.h over POSIX. A handle is the address of no object: its file descriptor, plus one.

#include "foundation/system/file.h"

#include "foundation/text/conversion.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace
{

// Descriptor 0 is valid, but as a handle it would be null, which Close takes for a closed file.
// Hence the plus one: 0 becomes 1, and 3 becomes 4.
void* HandleOf(int descriptor)
{
    return reinterpret_cast<void*>(intptr_t{descriptor} + 1);
}

// A null handle turns into -1, which the system calls refuse as a bad descriptor.
int DescriptorOf(void* handle)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(handle) - 1);
}

ResultCode Outcome(int answer)
{
    return answer < 0 ? LastSystemResult() : kOk;
}

StreamResult Transferred(ssize_t count)
{
    return count < 0 ? LastSystemResult() : StreamResult{count};
}

} // namespace

CIoEvent::~CIoEvent() = default;

ResultCode CIoEvent::Create()
{
    return kOk;
}

ResultCode CFile::Open(const wchar_t* path, FileDisposition disposition, bool writable, FileShare,
                       FileAttributes attributes)
{
    // Lets go of a descriptor from an earlier Open, which would otherwise leak.
    Close();
    const int creation = disposition == FileDisposition::CreateAlways ? O_CREAT | O_TRUNC : 0;
    const int descriptor = open(WideToAnsiString(path).Text(), creation | (writable ? O_RDWR : O_RDONLY), S_IRWXU);
    RETURN_IF_FAILED(Outcome(descriptor));
    m_handle = HandleOf(descriptor);
    // POSIX removes only the name here; the file itself lives on until its last descriptor is
    // closed.
    if (HasFlag(attributes, FileAttributes::DeleteOnClose))
        RemoveFile(path);
    return kOk;
}

bool CFile::Close()
{
    // The handle is cleared before the descriptor is closed, so a second Close gives false and
    // cannot hit a descriptor that has since been given to another file.
    return m_handle && close(DescriptorOf(std::exchange(m_handle, nullptr))) == 0;
}

StreamResult CFile::GetSize() const
{
    // This moves the descriptor's own offset, which does not matter because reads and writes pass
    // theirs explicitly.
    return Transferred(lseek(DescriptorOf(m_handle), 0, SEEK_END));
}

ResultCode CFile::SetSize(int64_t size)
{
    return Outcome(ftruncate(DescriptorOf(m_handle), size));
}

ResultCode CFile::FlushBuffers()
{
    return kOk;
}

StreamResult CFile::ReadAt(int64_t offset, MutableByteSpan buffer, const CIoEvent*)
{
    // May give fewer bytes than asked for, and gives 0 at the end of the file.
    return Transferred(pread(DescriptorOf(m_handle), buffer.data(), buffer.size(), offset));
}

StreamResult CFile::WriteAt(int64_t offset, ByteSpan bytes, const CIoEvent*)
{
    return Transferred(pwrite(DescriptorOf(m_handle), bytes.data(), bytes.size(), offset));
}

ResultCode CFileMapping::Create(const CFile& file, int64_t extent, bool writable)
{
    Close();
    if (extent == 0)
        return kIoInvalidArgument;
    // Touching a mapped page that lies wholly behind the end of the file raises SIGBUS, so the
    // file grows first: 100 bytes with an extent of 65536 become 65536.
    if (writable && extent > file.GetSize().Value())
        RETURN_IF_FAILED(Outcome(ftruncate(DescriptorOf(file.Handle()), extent)));
    // Borrowed from the file, which must stay open while views are being mapped. Close only
    // forgets it.
    m_handle = file.Handle();
    m_writable = writable;
    return kOk;
}

void CFileMapping::Close()
{
    m_handle = nullptr;
}

ResultCode CMappedView::Map(const CFileMapping& mapping, int64_t offset, uint32_t size)
{
    Unmap();
    const int protection = mapping.m_writable ? PROT_READ | PROT_WRITE : PROT_READ;
    // The offset must be a multiple of the page size. MAP_SHARED lets changes reach the file, and
    // with it the other views.
    void* view = mmap(nullptr, size, protection, MAP_SHARED, DescriptorOf(mapping.m_handle), offset);
    if (view == MAP_FAILED)
        return LastSystemResult();
    m_data = static_cast<uint8_t*>(view);
    m_offset = offset;
    m_size = size;
    return kOk;
}

void CMappedView::Unmap()
{
    // Leaves null and 0 behind, so a second Unmap does nothing.
    if (m_data)
        munmap(std::exchange(m_data, nullptr), std::exchange(m_size, 0));
}

ResultCode GetTempFolder(CStrBufW& folder)
{
    const char* chosen = std::getenv("TMPDIR");
    folder = FormatText(L"%S/", chosen ? chosen : P_tmpdir);
    return kOk;
}

ResultCode CreateUniqueFile(const wchar_t* folder, const wchar_t* prefix, CStrBufW& path)
{
    // The folder must end with a slash, as GetTempFolder leaves it. At most three characters of
    // the prefix are used: /tmp/ and tst give /tmp/tstXXXXXX, in which mkstemp replaces the six X
    // in place.
    CStrBufA name = FormatText("%S%.3SXXXXXX", folder, prefix);
    const int descriptor = mkstemp(name.Data());
    RETURN_IF_FAILED(Outcome(descriptor));
    path = FormatText(L"%S", name.Text());
    // Only the descriptor goes; the empty file stays and keeps the name taken.
    return Outcome(close(descriptor));
}

bool RemoveFile(const wchar_t* path)
{
    return unlink(WideToAnsiString(path).Text()) == 0;
}

ResultCode TestTempFolder(const wchar_t*, int32_t)
{
    return kOk;
}
