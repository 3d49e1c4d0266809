#include "foundation/frame_buffers/file_frame_buffer.h"

#include "foundation/checked.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr ResultCode kDiskFull = SystemResult(112);

// A wanted extent of 0 stands for the whole.
uint32_t ExtentWithin(uint32_t wanted, uint32_t whole)
{
    return wanted == 0 ? whole : std::min(wanted, whole);
}

uint32_t AtLeastOne(uint64_t fitting, uint32_t whole)
{
    return static_cast<uint32_t>(std::clamp<uint64_t>(fitting, 1, whole));
}

} // namespace

CFileFrameBuffer::~CFileFrameBuffer()
{
    DeleteBackingFile();
}

void CFileFrameBuffer::DeleteBackingFile()
{
    if (m_file.Close())
        RemoveFile(m_path.Text());
    m_path.Free();
}

ResultCode CFileFrameBuffer::SetFile(const wchar_t* path, uint32_t windowBytes)
{
    Release();
    DeleteBackingFile();
    CStrBufW name;
    if (Failed(StrBufAssignW(name, path)))
        return kFrameOutOfMemory;
    RETURN_IF_FAILED(
        m_file.Open(name.Text(), FileDisposition::CreateAlways, true, FileShare::Read, FileAttributes::Temporary));
    m_path = std::move(name);
    m_windowBytes = windowBytes;
    return kOk;
}

uint32_t CFileFrameBuffer::MaxRows(uint32_t columns) const
{
    if (m_width == 0)
        return 0;
    return AtLeastOne(m_windowBytes / PackedBytes(ExtentWithin(columns, m_width), m_bitsPerPixel), m_height);
}

uint32_t CFileFrameBuffer::MaxColumns(uint32_t rows) const
{
    if (m_width == 0)
        return 0;
    return AtLeastOne(uint64_t{m_windowBytes / ExtentWithin(rows, m_height)} * 8 / m_bitsPerPixel, m_width);
}

uint32_t CFileFrameBuffer::TileSide() const
{
    if (m_width == 0)
        return 0;
    const uint64_t pixels = m_windowBytes / PackedBytes(1, m_bitsPerPixel);
    return AtLeastOne(static_cast<uint64_t>(std::sqrt(static_cast<double>(pixels))), std::min(m_width, m_height));
}

// Nothing is reserved: the file grows as rows are written.
ResultCode CFileFrameBuffer::Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment)
{
    Release();
    RETURN_IF_FAILED(SetGeometry(width, height, bitsPerPixel, alignment));
    m_windowBytes = std::max(m_windowBytes, static_cast<uint32_t>(m_stride));
    return kOk;
}

void CFileFrameBuffer::Release()
{
    CFrameBuffer::Release();
    if (m_file.IsOpen())
        static_cast<void>(m_file.SetSize(0));
}

ResultCode CFileFrameBuffer::LoadBytes(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count)
{
    const StreamResult read = m_file.ReadAt(int64_t{row} * m_stride + offset, {bytes, count});
    RETURN_IF_FAILED(read);
    std::fill(bytes + read.Low(), bytes + count, uint8_t{0}); // never written
    return kOk;
}

ResultCode CFileFrameBuffer::StoreBytes(uint32_t row, uint32_t offset, const uint8_t* bytes, uint32_t count)
{
    const StreamResult written = m_file.WriteAt(int64_t{row} * m_stride + offset, {bytes, count});
    RETURN_IF_FAILED(written);
    return written.Low() == count ? kOk : kDiskFull;
}
