/*
 * Hands out rectangles of a picture as locks, each recorded in a slot from Lock until Unlock. A
 * lock points straight into storage where it can; otherwise it has a buffer, which LoadRect fills
 * when the lock is taken and StoreRect writes back when it is released. Both go row by row through
 * PrepareRows, LoadBytes and StoreBytes, which a windowed buffer overrides to reach pixels that
 * are not all in memory. Geometry must be set before the first lock, and since buffered pixels are
 * stored only by Unlock, its result tells whether a write succeeded.
 */
#include "foundation/frame_buffers/frame_buffer.h"

#include "foundation/checked.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{

constexpr uint32_t kBufferAlignment = 4;

// The top `count` bits of a byte, for 0 to 8.
constexpr uint8_t LeadingBits(uint32_t count)
{
    // For 3, 0xFF00 >> 3 is 0x1FE0, and the cast keeps 0xE0. A count of 0 gives 0x00 and 8 gives
    // 0xFF.
    return static_cast<uint8_t>(0xFF00u >> count);
}

// Bits set in the mask come from `inside`, the others from `outside`.
uint8_t Blend(uint8_t inside, uint8_t outside, uint8_t mask)
{
    return static_cast<uint8_t>((inside & mask) | (outside & ~mask));
}

// How a row of a rectangle lies in the bytes of storage and of a lock's buffer.
struct RowLayout
{
    // The rectangle must not be empty, or storedBytes - 1 would wrap; ChooseSlot sees to that. At
    // 1 bit per pixel, columns 10 to 21 with a shift of 2 give offset 1, leadBits 2, bufferBytes
    // 2, storedBytes 2 (13 bits) and lastBits 5.
    RowLayout(const Rect& rect, uint32_t bitsPerPixel, uint32_t shift) : shift(shift)
    {
        const uint64_t startBit = uint64_t{static_cast<uint32_t>(rect.left)} * bitsPerPixel;
        const uint64_t bits = uint64_t{RectWidth(rect)} * bitsPerPixel;
        offset = static_cast<uint32_t>(startBit / 8);
        leadBits = static_cast<uint32_t>(startBit % 8);
        bufferBytes = static_cast<uint32_t>(DivideRoundingUp(bits, 8));
        storedBytes = static_cast<uint32_t>(DivideRoundingUp(shift + bits, 8));
        lastBits = static_cast<uint32_t>(std::min<uint64_t>(leadBits + bits - (storedBytes - 1) * uint64_t{8}, 8));
    }

    bool FillsWholeBytes() const { return leadBits == 0 && lastBits == 8; }

    uint32_t shift;
    uint32_t offset;   // of the first stored byte in its row
    uint32_t leadBits; // of the first stored byte, which lie before the rectangle
    uint32_t lastBits; // of the last stored byte, up to the rectangle's end
    uint32_t bufferBytes;
    uint32_t storedBytes;
};

// Moves the rectangle's first pixel to the top bit of the buffer. With a shift of 2, stored bytes
// 0x3F 0xC0 give 0xFC | 0x03 = 0xFF. Past the last stored byte zeros come in, so nothing beyond it
// is read.
void ShiftOut(const RowLayout& layout, const uint8_t* stored, uint8_t* buffer)
{
    for (uint32_t i = 0; i < layout.bufferBytes; ++i)
    {
        const uint32_t following = i + 1 < layout.storedBytes ? stored[i + 1] : 0;
        buffer[i] = static_cast<uint8_t>(stored[i] << layout.shift | following >> (8 - layout.shift));
    }
}

// Changes only the bits of the rectangle.
void MergeIn(const RowLayout& layout, const uint8_t* buffer, uint8_t* stored)
{
    uint8_t& first = stored[0];
    uint8_t& last = stored[layout.storedBytes - 1];
    // The loop overwrites both edge bytes, so their old bits are kept for the blends below.
    const uint8_t oldFirst = first;
    const uint8_t oldLast = last;
    uint32_t window = 0;
    for (uint32_t i = 0; i < layout.storedBytes; ++i)
    {
        // The previous buffer byte stays above the new one, so its low bits move into the top of
        // the next stored byte. The shift can spread the pixels over one byte more than the buffer
        // has; a zero then stands in for the missing byte.
        window = window << 8 | (i < layout.bufferBytes ? buffer[i] : 0);
        stored[i] = static_cast<uint8_t>(window >> layout.shift);
    }
    first = Blend(oldFirst, first, LeadingBits(layout.leadBits));
    // When one byte is both first and last, this blend works on the result of the one before. With
    // leadBits 2, lastBits 5, old byte 0xFF and new pixels 0, the first blend gives 0xC0 and this
    // one 0xC7.
    last = Blend(last, oldLast, LeadingBits(layout.lastBits));
}

} // namespace

uint32_t CFrameBuffer::MaxRows(uint32_t) const
{
    return m_height;
}

uint32_t CFrameBuffer::MaxColumns(uint32_t) const
{
    return m_width;
}

uint32_t CFrameBuffer::TileSide() const
{
    return std::min(m_width, m_height);
}

// Pieces of a row that one lock cannot cover start on byte boundaries, so that neighbouring pieces
// share no byte. At 1 bit per pixel a limit of 1003 columns becomes 1000, and a limit of 5 is
// raised to 8, as a piece of no columns would never advance.
uint32_t CFrameBuffer::PieceColumns(uint32_t width) const
{
    const uint32_t most = MaxColumns(1);
    if (most >= width)
        return width;
    const uint32_t perByte = m_bitsPerPixel < 8 ? 8 / m_bitsPerPixel : 1;
    return std::max(most - most % perByte, perByte);
}

ResultCode CFrameBuffer::SetGeometry(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment)
{
    // Rectangles have signed 32-bit coordinates, which limits both extents.
    if (width == 0 || height == 0 || bitsPerPixel == 0 || alignment == 0 || width > INT32_MAX || height > INT32_MAX)
        return kFrameInvalidArgument;
    const uint64_t rowBytes = PackedBytes(width, bitsPerPixel);
    // Ten pixels of 24 bits take 30 bytes, and an alignment of 4 makes the stride 32. The members
    // change only after this check, so a refused geometry leaves the old one in place.
    const auto stride = CheckedCast<int32_t>(RoundUp(rowBytes, alignment));
    if (!stride)
        return kFrameOutOfMemory;
    m_width = width;
    m_height = height;
    m_rowBytes = static_cast<uint32_t>(rowBytes);
    m_stride = *stride;
    m_bitsPerPixel = bitsPerPixel;
    m_alignment = alignment;
    return kOk;
}

void CFrameBuffer::Release()
{
    // Buffers of locks still held go without being stored. With both extents 0, ChooseSlot then
    // refuses every rectangle.
    m_locks = {};
    m_width = 0;
    m_height = 0;
}

// Bands of whole rows; a row wider than a lock should cover is cleared a piece of columns at a time.
ResultCode CFrameBuffer::ClearRows(uint32_t top, uint32_t bottom)
{
    bottom = std::min(bottom, m_height);
    const uint32_t columns = PieceColumns(m_width);
    // A band has at least one row, so that the loop advances.
    const uint32_t bandRows = columns < m_width ? 1 : std::max(MaxRows(), 1u);
    for (uint32_t rows = 0; top < bottom; top += rows)
    {
        rows = std::min(bandRows, bottom - top);
        for (uint32_t left = 0; left < m_width; left += columns)
        {
            const uint32_t right = std::min(m_width, left + columns);
            FrameBufLock piece;
            RETURN_IF_FAILED(LockRect({static_cast<int32_t>(left), static_cast<int32_t>(top),
                                       static_cast<int32_t>(right), static_cast<int32_t>(top + rows)},
                                      LockFlags::Write, piece));
            const auto offset = static_cast<uint32_t>(PackedBytes(left, m_bitsPerPixel));
            const auto bytes = static_cast<uint32_t>(PackedBytes(right - left, m_bitsPerPixel));
            for (uint32_t y = 0; y < rows; ++y)
                FillBlank(top + y, offset, piece.Row(y), bytes);
            RETURN_IF_FAILED(Unlock(piece));
        }
    }
    return kOk;
}

// Only picks a slot; Lock marks it as occupied once nothing more can fail. Any overlap with a held
// lock is refused, even if both only read.
ResultCode CFrameBuffer::ChooseSlot(const Rect& rect, uint32_t& index) const
{
    if (rect.left < 0 || rect.top < 0 || IsEmpty(rect) || static_cast<uint32_t>(rect.right) > m_width ||
        static_cast<uint32_t>(rect.bottom) > m_height)
        return kFrameInvalidArgument;
    const auto isInTheWay = [&](const LockSlot& slot) {
        // A slot freed after a lock in place keeps its old rectangle, so occupancy has to be
        // tested as well.
        return slot.occupied && !IsEmpty(Intersection(slot.rect, rect));
    };
    if (std::ranges::any_of(m_locks, isInTheWay))
        return kFrameRectanglesIntersect;
    // With no free slot, the index equals the number of slots.
    index = static_cast<uint32_t>(std::ranges::find(m_locks, false, &LockSlot::occupied) - m_locks.begin());
    return index < m_locks.size() ? kOk : kFrameTooManyRectangles;
}

uint32_t CFrameBuffer::ShiftOf(const Rect& rect) const
{
    return m_bitsPerPixel == 1 && ShiftsBits() ? static_cast<uint32_t>(rect.left) % 8 : 0;
}

// Tells beforehand whether Lock can do without a buffer, for a caller that does not pass its own.
// Lock can still fall back to a buffer if the window fails to move.
bool CFrameBuffer::LocksInPlace(const Rect& rect) const
{
    if (ShiftOf(rect) != 0)
        return false;
    return IsWindowed() ? CanHoldRows(static_cast<uint32_t>(rect.top), static_cast<uint32_t>(rect.bottom)) : true;
}

ResultCode CFrameBuffer::Lock(const Rect& rect, LockFlags flags, FrameBufLock& lock, uint32_t bufferAlignment)
{
    uint32_t index = 0;
    RETURN_IF_FAILED(ChooseSlot(rect, index));
    const RowLayout layout(rect, m_bitsPerPixel, ShiftOf(rect));
    // HoldRows counts a hold that Unlock must give back, so it is called only when its pointer
    // will be used, and nothing after it can fail.
    uint8_t* const row = HasFlag(flags, LockFlags::CallerBuffer) || layout.shift != 0 ? nullptr
                         : IsWindowed()
                             ? HoldRows(static_cast<uint32_t>(rect.top), static_cast<uint32_t>(rect.bottom), flags)
                             : RowInStorage(static_cast<uint32_t>(rect.top));
    if (row)
    {
        uint8_t* const data = row + layout.offset;
        lock = {RectWidth(rect), RectHeight(rect), m_stride, data, index};
        // The slot's flags and buffer stay empty, which is how Unlock recognises a lock in place.
        m_locks[index].occupied = true;
        m_locks[index].rect = rect;
        return kOk;
    }

    // Built aside, so that a failure below leaves the slot free.
    LockSlot slot{
        .occupied = true, .lock = {RectWidth(rect), RectHeight(rect), m_stride, nullptr, index}, .rect = rect};
    if (HasFlag(flags, LockFlags::CallerBuffer))
    {
        if (!lock.data)
            return kFrameInvalidArgument;
        // The caller's stride and data are taken as they are. The buffer must have room for every
        // row of the rectangle, as loading and storing count rows by the rectangle and not by
        // lock.rows.
        slot.lock = {lock.width, lock.rows, lock.stride, lock.data, index};
        slot.flags = flags;
    }
    else
    {
        const uint64_t stride = RoundUp<uint64_t>(layout.bufferBytes, bufferAlignment);
        slot.buffer = CMemBlock(stride * slot.lock.rows);
        if (!slot.buffer || stride > INT32_MAX)
            return kFrameOutOfMemory;
        slot.lock.data = slot.buffer.Data();
        slot.lock.stride = static_cast<int32_t>(stride);
        // Without a window, a lock for writing also starts with the current pixels, so that those
        // the caller leaves alone are stored back unchanged.
        slot.flags = IsWindowed() ? flags : flags | LockFlags::Read;
    }

    // Either access can need the scratch row: reading to shift bits out, writing to merge with
    // pixels that share a byte.
    if (HasFlag(slot.flags, LockFlags::ReadWrite) && !layout.FillsWholeBytes())
    {
        slot.scratch = CMemBlock(layout.storedBytes);
        if (!slot.scratch)
            return kFrameOutOfMemory;
    }
    if (HasFlag(slot.flags, LockFlags::Read))
        RETURN_IF_FAILED(LoadRect(slot));
    lock = slot.lock;
    m_locks[index] = std::move(slot);
    return kOk;
}

ResultCode CFrameBuffer::LockRect(const Rect& rect, LockFlags flags, FrameBufLock& lock)
{
    return Lock(rect, flags, lock, IsWindowed() ? kBufferAlignment : 1);
}

uint8_t* CFrameBuffer::LockRow(uint32_t row, LockFlags flags, FrameBufLock& lock, ResultCode* result)
{
    ResultCode locked = kFrameInvalidArgument;
    if (row < m_height)
    {
        const Rect rect{0, static_cast<int32_t>(row), static_cast<int32_t>(m_width), static_cast<int32_t>(row + 1)};
        // The added flag matters where the row goes through a buffer: without a window, that
        // buffer is loaded even for a lock that only writes.
        locked = Lock(rect, IsWindowed() ? flags : flags | LockFlags::Read, lock, 1);
    }
    if (result)
        *result = locked;
    return Failed(locked) ? nullptr : lock.data;
}

ResultCode CFrameBuffer::Unlock(const FrameBufLock& lock)
{
    if (lock.slot >= m_locks.size())
        return kFrameInvalidArgument;
    // This covers locks in place, whose pixels are already in storage, and free slots, so
    // unlocking twice in a row succeeds and does nothing. A caller's buffer always leaves a flag
    // set and takes the other path.
    if (LockSlot& held = m_locks[lock.slot]; held.flags == LockFlags::None && !held.buffer)
    {
        if (held.occupied && IsWindowed())
            ReleaseRows();
        held.occupied = false;
        return kOk;
    }
    // The slot is freed before the store, so a store that fails cannot be tried again.
    const LockSlot slot = std::exchange(m_locks[lock.slot], {});
    return HasFlag(slot.flags, LockFlags::Write) ? StoreRect(slot) : kOk;
}

ResultCode CFrameBuffer::LoadRect(const LockSlot& slot)
{
    const RowLayout layout(slot.rect, m_bitsPerPixel, ShiftOf(slot.rect));
    const bool clearsTail =
        m_bitsPerPixel == 1 && ShiftsBits() && !IsWindowed() && HasFlag(slot.flags, LockFlags::CallerBuffer);
    // Clears the bits after the last pixel: a width of 11 gives (10 % 8) + 1 = 3 bits, mask 0xE0,
    // and a width of 16 gives 8 bits, mask 0xFF.
    const uint8_t tailMask = clearsTail ? LeadingBits((RectWidth(slot.rect) - 1) % 8 + 1) : LeadingBits(8);
    RETURN_IF_FAILED(PrepareRows(slot.rect.top, slot.rect.bottom, layout.storedBytes));

    for (uint32_t y = 0; y < RectHeight(slot.rect); ++y)
    {
        uint8_t* buffer = slot.lock.Row(y);
        uint8_t* stored = layout.shift != 0 ? slot.scratch.Data() : buffer;
        RETURN_IF_FAILED(LoadBytes(slot.rect.top + y, layout.offset, stored, layout.storedBytes));
        if (layout.shift != 0)
            ShiftOut(layout, stored, buffer);
        buffer[layout.bufferBytes - 1] &= tailMask;
    }
    return kOk;
}

ResultCode CFrameBuffer::StoreRect(const LockSlot& slot)
{
    const RowLayout layout(slot.rect, m_bitsPerPixel, ShiftOf(slot.rect));
    // Bits after the rectangle matter only if the row has more pixels there; at the right edge
    // they are padding and may be overwritten.
    const bool hasNeighbours =
        layout.leadBits != 0 || (!layout.FillsWholeBytes() && static_cast<uint32_t>(slot.rect.right) < m_width);
    // The window may have moved since the lock was taken, so the rows are prepared again.
    RETURN_IF_FAILED(PrepareRows(slot.rect.top, slot.rect.bottom, layout.storedBytes));

    for (uint32_t y = 0; y < RectHeight(slot.rect); ++y)
    {
        const uint32_t row = slot.rect.top + y;
        const uint8_t* bytes = slot.lock.Row(y);
        if (hasNeighbours)
        {
            RETURN_IF_FAILED(LoadBytes(row, layout.offset, slot.scratch.Data(), layout.storedBytes));
            MergeIn(layout, bytes, slot.scratch.Data());
            bytes = slot.scratch.Data();
        }
        RETURN_IF_FAILED(StoreBytes(row, layout.offset, bytes, layout.storedBytes));
    }
    return kOk;
}

void CFrameBuffer::FillBlank(uint32_t, uint32_t, uint8_t* bytes, uint32_t count) const
{
    std::memset(bytes, 0, count);
}

ResultCode CFrameBuffer::LoadBytes(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count)
{
    std::memmove(bytes, RowInStorage(row) + offset, count);
    return kOk;
}

ResultCode CFrameBuffer::StoreBytes(uint32_t row, uint32_t offset, const uint8_t* bytes, uint32_t count)
{
    std::memmove(RowInStorage(row) + offset, bytes, count);
    return kOk;
}

// Gives a windowed frame buffer's caller memory for locks with LockFlags::CallerBuffer. Without a
// window it leaves the lock untouched and the buffer empty. Any earlier block is freed first, so
// locks must no longer point into it.
ResultCode CFrameBuffer::AllocRowBuffer(FrameBufLock& lock, uint32_t width, uint32_t rows, RowBuffer& buffer) const
{
    buffer.m_block.Free();
    if (!IsWindowed())
        return kOk;
    const auto stride = CheckedCast<int32_t>(RoundUp(PackedBytes(width, m_bitsPerPixel), kBufferAlignment));
    const auto size = stride ? CheckedProduct(*stride, rows) : std::nullopt;
    if (size)
        buffer.m_block = CMemBlock(*size);
    if (!buffer.m_block)
        return kFrameOutOfMemory;
    lock.data = buffer.m_block.Data();
    lock.stride = *stride;
    return kOk;
}

// The source reads straight into this frame buffer's lock.
ResultCode CFrameBuffer::CopyBand(CFrameBuffer& source, const Rect& band)
{
    ScopedFrameLock target;
    RETURN_IF_FAILED(target.LockRect(*this, band, LockFlags::Write));
    // A copy, because locking the source writes the source's slot number into it, while `target`
    // needs its own to unlock.
    FrameBufLock borrowed = target;
    RETURN_IF_FAILED(source.LockRect(band, LockFlags::Read | LockFlags::CallerBuffer, borrowed));
    RETURN_IF_FAILED(source.Unlock(borrowed));
    // Unlocked here so that a failed store reaches the caller.
    return target.Unlock();
}

ResultCode CFrameBuffer::CreateCopyOf(CFrameBuffer& source, ProgressRecord* progress, uint32_t step)
{
    // Create would discard the very pixels that are to be copied.
    if (&source == this)
        return kOk;
    const uint32_t alignment = source.m_alignment != 0 ? source.m_alignment : kBufferAlignment;
    RETURN_IF_FAILED(Create(source.m_width, source.m_height, source.m_bitsPerPixel, alignment));

    ProgressRecord silent;
    ProgressRecord& record = progress ? *progress : silent;
    Progress_Begin(record, m_height, step);
    // A band must suit the tighter limit of the two buffers.
    const uint32_t bandRows = std::min(source.MaxRows(), MaxRows());
    ResultCode result = kOk;
    for (uint32_t top = 0; top < m_height && Succeeded(result); top += bandRows)
    {
        const uint32_t rows = std::min(bandRows, m_height - top);
        result = CopyBand(
            source, {0, static_cast<int32_t>(top), static_cast<int32_t>(m_width), static_cast<int32_t>(top + rows)});
        if (Succeeded(result))
            Progress_Step(record, rows);
    }
    // A copy that stopped halfway is not kept.
    if (Failed(result))
        Release();
    Progress_End(record);
    return result;
}

ResultCode ScopedFrameLock::LockRect(CFrameBuffer& frame, const Rect& rect, LockFlags flags)
{
    // If storing the previous lock fails, the new one is not taken.
    RETURN_IF_FAILED(Unlock());
    RETURN_IF_FAILED(frame.LockRect(rect, flags, *this));
    m_frame = &frame;
    return kOk;
}

ResultCode ScopedFrameLock::LockRow(CFrameBuffer& frame, uint32_t row, LockFlags flags)
{
    RETURN_IF_FAILED(Unlock());
    ResultCode result = kOk;
    if (frame.LockRow(row, flags, *this, &result))
        m_frame = &frame;
    return result;
}

ResultCode ScopedFrameLock::Unlock()
{
    // The pointer is cleared before the call, so a second Unlock does nothing, even after a
    // failure.
    return m_frame ? std::exchange(m_frame, nullptr)->Unlock(*this) : kOk;
}
