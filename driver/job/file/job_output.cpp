#include "driver/job/file/job_output.h"

namespace
{

constexpr wchar_t kJobFilePrefix[] = L"pql";
// Each write costs the system a good deal besides its bytes, under Wine and in the file system, so a job of many small
// records writes seldom.
constexpr uint32_t kBufferSize = 512 * 1024;

} // namespace

// The unique file is made empty, and is opened as it is: a file system such as ext4 takes a file that is truncated to
// nothing for one being replaced, and writes the whole of it out while it is closed. Close sets the file's size.
bool JobOutput::Create()
{
    constexpr bool kWritable = true;
    Discard();
    m_buffer = CMemBlock(kBufferSize);
    CStrBufW folder;
    if (!m_buffer || Failed(GetTempFolder(folder)) || Failed(CreateUniqueFile(folder.Text(), kJobFilePrefix, m_path)) ||
        Failed(m_file.Open(m_path.Text(), FileDisposition::OpenExisting, kWritable, FileShare::Read,
                           FileAttributes::Normal)))
    {
        Discard();
        return false;
    }
    m_capacity = kBufferSize;
    return true;
}

void JobOutput::Patch(int64_t position, ByteSpan bytes)
{
    if (m_failed)
        return;
    if (position >= m_bufferPosition)
        StoreField(m_buffer.Data() + (position - m_bufferPosition), bytes);
    else if (Flush())
        WriteAt(position, bytes);
}

bool JobOutput::Flush()
{
    if (m_used != 0)
        WriteAt(m_bufferPosition, {m_buffer.Data(), m_used});
    m_bufferPosition += std::exchange(m_used, 0);
    return !m_failed;
}

bool JobOutput::Close()
{
    if (Flush() && Failed(m_file.SetSize(Position())))
        Fail();
    m_file.Close();
    return !m_failed;
}

void JobOutput::Discard()
{
    m_file.Close();
    if (!m_path.IsEmpty())
        RemoveFile(m_path.Text());
    Release();
}

void JobOutput::Release()
{
    m_path.Free();
    m_buffer.Free();
    m_capacity = 0;
    m_used = 0;
    m_bufferPosition = 0;
    m_filePointer = 0;
    m_failed = false;
}

void JobOutput::PutBytes(ByteSpan bytes)
{
    if (bytes.size() > m_capacity - m_used)
        Flush();
    if (bytes.size() <= m_capacity)
    {
        StoreField(m_buffer.Data() + m_used, bytes);
        m_used += static_cast<uint32_t>(bytes.size());
        return;
    }
    WriteAt(m_bufferPosition, bytes);
    m_bufferPosition += static_cast<int64_t>(bytes.size());
}

// Nearly every write follows the last one, so the file pointer is usually in place already.
void JobOutput::WriteAt(int64_t position, ByteSpan bytes)
{
    if (m_failed || (position != m_filePointer && Failed(m_file.Seek(position))))
        return Fail();
    const StreamResult written = m_file.Write(bytes);
    m_filePointer = position + written.Low();
    m_failed = Failed(written) || written.Low() < bytes.size();
}
