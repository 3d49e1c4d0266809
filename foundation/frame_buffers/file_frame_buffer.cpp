#include "foundation/frame_buffers/file_frame_buffer.h"

#include "foundation/checked.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// The system deletes the file as its handle closes.
void CFileFrameBuffer::DeleteBackingFile()
{
    static_cast<void>(m_file.Close());
    m_path.Free();
}

ResultCode CFileFrameBuffer::SetFile(const wchar_t* path, uint32_t windowBytes)
{
    Release();
    DeleteBackingFile();
    CStrBufW name;
    if (Failed(StrBufAssignW(name, path)))
        return kFrameOutOfMemory;
    // Deleted on close, so that the file goes with the process also when that is killed.
    RETURN_IF_FAILED(m_file.Open(name.Text(), FileDisposition::CreateAlways, true, FileShare::Read,
                                 FileAttributes::Temporary | FileAttributes::DeleteOnClose));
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
    m_windowCapacity = MaxRows();
    return kOk;
}

void CFileFrameBuffer::Release()
{
    CFrameBuffer::Release();
    DropWindow();
    if (m_file.IsOpen())
        static_cast<void>(m_file.SetSize(0));
}

// The window does not move while a lock points into it; locks of other rows then reach the file a row at a time.
uint8_t* CFileFrameBuffer::HoldRows(uint32_t top, uint32_t bottom, LockFlags flags)
{
    if (bottom - top > WindowCapacity())
        return nullptr;
    if (!WindowHolds(top, bottom) && (m_holds != 0 || Failed(MoveWindow(WindowTopFor(top, bottom)))))
        return nullptr;
    ++m_holds;
    m_windowChanged = m_windowChanged || HasFlag(flags, LockFlags::Write);
    return WindowRow(top);
}

void CFileFrameBuffer::ReleaseRows()
{
    --m_holds;
}

// A rectangle that fits in the window is brought in whole, so that locks of tiles or bands that share rows share
// the window too. A taller one moves the window along its rows, unless it is narrow: then moving whole rows would
// transfer far more than the rectangle, and it reaches the file a row at a time where the window does not hold it.
ResultCode CFileFrameBuffer::PrepareRows(uint32_t top, uint32_t bottom, uint32_t bytes)
{
    const bool fits = bottom - top <= WindowCapacity();
    m_passesWindow = (!fits && bytes < static_cast<uint32_t>(m_stride) / 2) || m_holds != 0;
    if (!fits || m_passesWindow || WindowHolds(top, bottom))
        return kOk;
    return MoveWindow(WindowTopFor(top, bottom));
}

ResultCode CFileFrameBuffer::LoadBytes(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count)
{
    if (m_passesWindow && !WindowHolds(row, row + 1))
        return ReadPast(row, offset, bytes, count);
    if (!m_passesWindow && !WindowHolds(row, row + 1))
        RETURN_IF_FAILED(MoveWindow(WindowTopFor(row, row + 1)));
    std::memcpy(bytes, WindowRow(row) + offset, count);
    return kOk;
}

ResultCode CFileFrameBuffer::StoreBytes(uint32_t row, uint32_t offset, const uint8_t* bytes, uint32_t count)
{
    if (m_passesWindow && !WindowHolds(row, row + 1))
        return WritePast(row, offset, bytes, count);
    if (!m_passesWindow && !WindowHolds(row, row + 1))
        RETURN_IF_FAILED(MoveWindow(WindowTopFor(row, row + 1)));
    std::memcpy(WindowRow(row) + offset, bytes, count);
    m_windowChanged = true;
    return kOk;
}

ResultCode CFileFrameBuffer::ReadPast(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count)
{
    const uint64_t start = RowStart(row) + offset;
    uint32_t read = 0;
    if (start < m_writtenEnd && start + count > m_writtenStart)
    {
        const StreamResult result = m_file.ReadAt(static_cast<int64_t>(start), {bytes, count});
        RETURN_IF_FAILED(result);
        read = result.Low();
    }
    std::fill(bytes + read, bytes + count, uint8_t{0}); // never written
    return kOk;
}

ResultCode CFileFrameBuffer::WritePast(uint32_t row, uint32_t offset, const uint8_t* bytes, uint32_t count)
{
    const uint64_t start = RowStart(row) + offset;
    const StreamResult written = m_file.WriteAt(static_cast<int64_t>(start), {bytes, count});
    RETURN_IF_FAILED(written);
    if (written.Low() != count)
        return kDiskFull;
    m_writtenStart = std::min(m_writtenStart, start);
    m_writtenEnd = std::max(m_writtenEnd, start + count);
    return kOk;
}

uint64_t CFileFrameBuffer::RowStart(uint32_t row) const
{
    return uint64_t{row} * static_cast<uint32_t>(m_stride);
}

// A band of MaxRows is one window.
uint32_t CFileFrameBuffer::WindowCapacity() const
{
    return m_windowCapacity;
}

bool CFileFrameBuffer::WindowHolds(uint32_t top, uint32_t bottom) const
{
    return m_windowRows != 0 && top >= m_windowTop && bottom <= m_windowTop + m_windowRows;
}

uint8_t* CFileFrameBuffer::WindowRow(uint32_t row) const
{
    return m_window.Data() + size_t{row - m_windowTop} * static_cast<uint32_t>(m_stride);
}

// Rows that are walked upwards, as in a bottom-up file, end the window; all others start it.
uint32_t CFileFrameBuffer::WindowTopFor(uint32_t top, uint32_t bottom) const
{
    const uint32_t capacity = WindowCapacity();
    const bool upwards = m_windowRows != 0 && bottom <= m_windowTop;
    const uint32_t start = upwards ? bottom - std::min(bottom, capacity) : top;
    return std::min(start, m_height - capacity);
}

ResultCode CFileFrameBuffer::MoveWindow(uint32_t top)
{
    RETURN_IF_FAILED(WriteBack());
    const uint32_t capacity = WindowCapacity();
    const uint64_t bytes = uint64_t{capacity} * static_cast<uint32_t>(m_stride);
    if (bytes > UINT32_MAX) // more than one transfer can move
        return kFrameOutOfMemory;
    if (!m_window)
        m_window = CMemBlock(bytes);
    if (!m_window)
        return kFrameOutOfMemory;
    m_windowRows = 0;
    RETURN_IF_FAILED(ReadPast(top, 0, m_window.Data(), static_cast<uint32_t>(bytes)));
    m_windowTop = top;
    m_windowRows = capacity;
    return kOk;
}

// A window that cannot be written stays as it is, so that no pixel is lost and a later move tries again.
ResultCode CFileFrameBuffer::WriteBack()
{
    if (!m_windowChanged)
        return kOk;
    RETURN_IF_FAILED(WritePast(m_windowTop, 0, m_window.Data(), m_windowRows * static_cast<uint32_t>(m_stride)));
    m_windowChanged = false;
    return kOk;
}

void CFileFrameBuffer::DropWindow()
{
    m_window.Free();
    m_holds = 0;
    m_windowRows = 0;
    m_windowChanged = false;
    m_writtenStart = UINT64_MAX;
    m_writtenEnd = 0;
}
