#include "foundation/frame_buffers/file_frame_buffer.h"

#include "foundation/checked.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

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

// Zeros are skipped a word at a time.
using Word = uint64_t;

const uint8_t* FirstNonZero(const uint8_t* begin, const uint8_t* end)
{
    for (Word word = 0; end - begin >= static_cast<ptrdiff_t>(sizeof(Word)); begin += sizeof(Word))
    {
        std::memcpy(&word, begin, sizeof(Word));
        if (word != 0)
            break;
    }
    while (begin != end && *begin == 0)
        ++begin;
    return begin;
}

// Just past the last byte that is not zero, or `begin`.
const uint8_t* LastNonZero(const uint8_t* begin, const uint8_t* end)
{
    for (Word word = 0; end - begin >= static_cast<ptrdiff_t>(sizeof(Word)); end -= sizeof(Word))
    {
        std::memcpy(&word, end - sizeof(Word), sizeof(Word));
        if (word != 0)
            break;
    }
    while (end != begin && end[-1] == 0)
        --end;
    return end;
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
    // A row wider than the window is never held whole, which for a picture of millions of columns would take far more
    // memory than the window's: the window then holds nothing, and pieces of the row reach the file directly.
    m_windowCapacity = m_windowBytes >= static_cast<uint32_t>(m_stride) ? MaxRows() : 0;
    return kOk;
}

void CFileFrameBuffer::Release()
{
    CFrameBuffer::Release();
    DropWindow();
    m_blank = {};
    m_blankRow.Free();
    if (m_file.IsOpen())
        static_cast<void>(m_file.SetSize(0));
}

CFrameBuffer::RowSpan CFileFrameBuffer::WrittenRows() const
{
    ByteExtent bytes = m_written.Bounds();
    if (const RowSpan changed = WithoutBlankEnds(m_changed); !changed.IsEmpty())
    {
        const ByteExtent window{RowStart(changed.top), RowStart(changed.bottom)};
        bytes = m_written.IsEmpty() ? window
                                    : ByteExtent{std::min(bytes.start, window.start), std::max(bytes.end, window.end)};
    }
    if (bytes.start >= bytes.end)
        return {};
    const uint32_t stride = static_cast<uint32_t>(m_stride);
    return {static_cast<uint32_t>(bytes.start / stride),
            static_cast<uint32_t>(std::min<uint64_t>(DivideRoundingUp(bytes.end, uint64_t{stride}), m_height))};
}

// Rows that can be forgotten cost no transfer; the window forgets them too.
ResultCode CFileFrameBuffer::ClearRows(uint32_t top, uint32_t bottom)
{
    bottom = std::min(bottom, m_height);
    if (top >= bottom)
        return kOk;
    if (m_holds != 0)
        return CFrameBuffer::ClearRows(top, bottom);
    RETURN_IF_FAILED(WriteBack());
    // Forgotten bytes stay in the file, and a gap that the extents close later would count them as written again: only
    // the written end of the file is forgotten, and cut off. Rows before it get their zeros.
    const ByteExtent cleared{RowStart(top), RowStart(bottom)};
    if (cleared.end < m_written.Bounds().end || !m_written.Remove(cleared))
        return CFrameBuffer::ClearRows(top, bottom);
    RETURN_IF_FAILED(m_file.SetSize(static_cast<int64_t>(m_written.Bounds().end)));
    const uint32_t from = std::max(top, m_windowTop);
    const uint32_t to = std::min(bottom, m_windowTop + m_windowRows);
    if (m_windowRows != 0 && from < to)
        FillBlank(from, 0, WindowRow(from), (to - from) * static_cast<uint32_t>(m_stride));
    return kOk;
}

// The window does not move while a lock points into it; locks of other rows then reach the file a row at a time.
uint8_t* CFileFrameBuffer::HoldRows(uint32_t top, uint32_t bottom, LockFlags flags)
{
    if (!CanHoldRows(top, bottom) || (!WindowHolds(top, bottom) && Failed(MoveWindow(WindowTopFor(top, bottom)))))
        return nullptr;
    ++m_holds;
    if (HasFlag(flags, LockFlags::Write))
        NoteChanged(top, bottom);
    return WindowRow(top);
}

// The window can move to rows that it does not hold only while no lock points into it.
bool CFileFrameBuffer::CanHoldRows(uint32_t top, uint32_t bottom) const
{
    return bottom - top <= WindowCapacity() && (WindowHolds(top, bottom) || m_holds == 0);
}

void CFileFrameBuffer::ReleaseRows()
{
    --m_holds;
}

// A rectangle that fits in the window is brought in whole, so that locks of tiles or bands that share rows share
// the window too. A taller one moves the window along its rows, unless it is narrow: then moving whole rows would
// transfer far more than the rectangle, and it reaches the file a row at a time where the window does not hold it. So
// does every rectangle of rows wider than the window.
ResultCode CFileFrameBuffer::PrepareRows(uint32_t top, uint32_t bottom, uint32_t bytes)
{
    const bool fits = bottom - top <= WindowCapacity();
    const bool narrow = bytes < static_cast<uint32_t>(m_stride) / 2 || WindowCapacity() == 0;
    m_passesWindow = (!fits && narrow) || m_holds != 0;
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
    NoteChanged(row, row + 1);
    return kOk;
}

ResultCode CFileFrameBuffer::ReadPast(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count)
{
    const ByteExtent wanted{RowStart(row) + offset, RowStart(row) + offset + count};
    FillBlank(row, offset, bytes, count);
    for (const ByteExtent& extent : m_written)
    {
        if (!extent.Overlaps(wanted))
            continue;
        const uint64_t start = std::max(extent.start, wanted.start);
        const auto length = static_cast<uint32_t>(std::min(extent.end, wanted.end) - start);
        RETURN_IF_FAILED(m_file.ReadAt(static_cast<int64_t>(start), {bytes + (start - wanted.start), length}));
    }
    return kOk;
}

// Zeros where the file has never been written read as zeros already.
ResultCode CFileFrameBuffer::WritePast(uint32_t row, uint32_t offset, const uint8_t* bytes, uint32_t count)
{
    const uint64_t start = RowStart(row) + offset;
    const ByteExtent stored{start, start + count};
    if (m_blank.IsZero() && FirstNonZero(bytes, bytes + count) == bytes + count &&
        std::none_of(m_written.begin(), m_written.end(), [&](const ByteExtent& e) { return e.Overlaps(stored); }))
        return kOk;
    const StreamResult written = m_file.WriteAt(static_cast<int64_t>(start), {bytes, count});
    RETURN_IF_FAILED(written);
    if (written.Low() != count)
        return kDiskFull;
    m_written.Add({start, start + count});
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
    m_changed = WithoutBlankEnds(m_changed);
    if (m_changed.IsEmpty())
        return kOk;
    const uint32_t rows = m_changed.bottom - m_changed.top;
    RETURN_IF_FAILED(WritePast(m_changed.top, 0, WindowRow(m_changed.top), rows * static_cast<uint32_t>(m_stride)));
    m_changed = {};
    return kOk;
}

// A band that a decoder locked and its data did not fill stays blank; rows of zeros that the file has never held
// read as zeros already, so they need not be written, nor counted as written. The window's rows are scanned as one
// block, so that a band of millions of short rows costs its bytes and not a test a row.
CFrameBuffer::RowSpan CFileFrameBuffer::WithoutBlankEnds(RowSpan rows) const
{
    if (rows.IsEmpty())
        return rows;
    RowSpan kept{rows.bottom, rows.top}; // empty
    const auto keep = [&kept](uint32_t top, uint32_t bottom) {
        kept = {std::min(kept.top, top), std::max(kept.bottom, bottom)};
    };

    // Rows that the file holds stay, whatever their pixels.
    const auto stride = static_cast<uint32_t>(m_stride);
    const ByteExtent span{RowStart(rows.top), RowStart(rows.bottom)};
    for (const ByteExtent& extent : m_written)
    {
        if (extent.Overlaps(span))
            keep(std::max(rows.top, static_cast<uint32_t>(extent.start / stride)),
                 std::min(rows.bottom, static_cast<uint32_t>(DivideRoundingUp(extent.end, uint64_t{stride}))));
    }

    if (!m_blank.IsZero())
        return WithoutPatternEnds(rows, kept);

    // A byte that is not zero keeps its row, unless it is padding after the row's pixels.
    const uint8_t* const begin = WindowRow(rows.top);
    const uint8_t* const end = WindowRow(rows.bottom);
    const auto rowOf = [&](const uint8_t* byte) { return rows.top + static_cast<uint32_t>((byte - begin) / stride); };
    const auto isPixel = [&](const uint8_t* byte) {
        return static_cast<uint32_t>((byte - begin) % stride) < m_rowBytes;
    };
    const uint8_t* first = FirstNonZero(begin, end);
    while (first != end && !isPixel(first))
        first = FirstNonZero(first + 1, end);
    if (first == end)
        return kept;
    const uint8_t* last = LastNonZero(first, end);
    while (!isPixel(last - 1))
        last = LastNonZero(first, last - 1);
    keep(rowOf(first), rowOf(last - 1) + 1);
    return kept;
}

// Blank pixels that are not zeros are compared a row at a time; rows that the file holds end the search.
CFrameBuffer::RowSpan CFileFrameBuffer::WithoutPatternEnds(RowSpan rows, RowSpan kept) const
{
    while (!rows.IsEmpty() && (kept.IsEmpty() || rows.bottom > kept.bottom) && IsBlank(rows.bottom - 1))
        --rows.bottom;
    while (!rows.IsEmpty() && (kept.IsEmpty() || rows.top < kept.top) && IsBlank(rows.top))
        ++rows.top;
    return rows;
}

bool CFileFrameBuffer::IsBlank(uint32_t row) const
{
    return std::memcmp(WindowRow(row), m_blankRow.Data(), m_rowBytes) == 0;
}

// Rows start with their first pixel, and the padding after the last is zero.
void CFileFrameBuffer::FillBlank(uint32_t, uint32_t offset, uint8_t* bytes, uint32_t count) const
{
    if (m_blank.IsZero())
    {
        std::memset(bytes, 0, count);
        return;
    }
    const auto stride = static_cast<uint32_t>(m_stride);
    const uint32_t period = std::min(count, stride);
    uint32_t column = offset;
    uint32_t inPixel = offset % m_blank.bytes;
    for (uint32_t i = 0; i < period; ++i)
    {
        bytes[i] = column < m_rowBytes && inPixel == m_blank.bytes - 1 ? m_blank.alpha : 0;
        ++column;
        if (++inPixel == m_blank.bytes)
            inPixel = 0;
        if (column == stride)
            column = inPixel = 0;
    }
    // Copies of whole rows.
    for (uint32_t done = period; done < count; done += std::min(done, count - done))
        std::memcpy(bytes + done, bytes, std::min(done, count - done));
}

// The window is read again, so that where the file holds nothing it has the new blank pixels.
bool CFileFrameBuffer::SetBlank(const BlankPixel& blank)
{
    if (m_width == 0 || m_holds != 0 || blank.IsZero() || PackedBytes(1, m_bitsPerPixel) != blank.bytes ||
        m_bitsPerPixel % 8 != 0 || Failed(WriteBack()))
        return false;
    CMemBlock row(static_cast<uint32_t>(m_stride));
    if (!row)
        return false;
    m_blank = blank;
    m_blankRow = std::move(row);
    FillBlank(0, 0, m_blankRow.Data(), static_cast<uint32_t>(m_stride));
    m_windowRows = 0;
    return true;
}

// Rows that are written one after another make one span, so that a page whose data reached a few rows writes back
// those rows and not its whole window.
void CFileFrameBuffer::NoteChanged(uint32_t top, uint32_t bottom)
{
    m_changed = m_changed.IsEmpty() ? RowSpan{top, bottom}
                                    : RowSpan{std::min(m_changed.top, top), std::max(m_changed.bottom, bottom)};
}

void CFileFrameBuffer::DropWindow()
{
    m_window.Free();
    m_holds = 0;
    m_windowRows = 0;
    m_changed = {};
    m_written.Clear();
}
