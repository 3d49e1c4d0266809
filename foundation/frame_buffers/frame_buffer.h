// The pixel rows of one image, reached by locking rectangles or rows. At most two locks are open at a time, and they
// may not overlap.
#pragma once

#include "foundation/flags.h"
#include "foundation/memory/owned.h"
#include "foundation/progress.h"
#include "foundation/rect.h"
#include "foundation/result.h"

#include <array>

inline constexpr FacilityCodes kFrameCodes{Facility::FrameBuffer};

inline constexpr ResultCode kFrameInvalidArgument = kFrameCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kFrameOutOfMemory = kFrameCodes.Failure(CommonCode::OutOfMemory);
inline constexpr ResultCode kFrameTooManyRectangles = kFrameCodes.Error(0x2710);
inline constexpr ResultCode kFrameRectanglesIntersect = kFrameCodes.Error(0x2711);

enum class LockFlags : uint32_t
{
    None = 0,
    Read = 1,  // the lock's data holds the stored pixels
    Write = 2, // the lock's data is stored at unlock
    ReadWrite = 3,
    CallerBuffer = 4, // the record's data and stride are the caller's own
};
DEFINE_FLAG_OPERATORS(LockFlags)

struct FrameBufLock
{
    uint32_t width = 0;
    uint32_t rows = 0;
    int32_t stride = 0;
    uint8_t* data = nullptr;
    uint32_t slot = 0;

    uint8_t* Row(uint32_t row) const { return data + static_cast<ptrdiff_t>(row) * stride; }
};

class CFrameBuffer : public CMemObject
{
public:
    CFrameBuffer(const CFrameBuffer&) = delete;
    CFrameBuffer& operator=(const CFrameBuffer&) = delete;
    virtual ~CFrameBuffer() = default;

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    uint32_t RowBytes() const { return m_rowBytes; }
    int32_t Stride() const { return m_stride; }
    uint32_t BitsPerPixel() const { return m_bitsPerPixel; }
    uint32_t Padding() const { return Distance(0, m_stride) - m_rowBytes; }
    uint32_t Alignment() const { return m_alignment; }

    // The largest band or tile that one lock should cover. 0 columns or rows stands for the whole image.
    virtual uint32_t MaxRows(uint32_t columns = 0) const;
    virtual uint32_t MaxColumns(uint32_t rows = 0) const;
    virtual uint32_t TileSide() const;

    // The most columns of a row of `width` that one lock should take: all of them where the row fits what a lock
    // should cover, else as many as MaxColumns(1) allows, in whole bytes where a pixel is smaller than one.
    uint32_t PieceColumns(uint32_t width) const;

    // True when the pixels live in a file, and a lock points into memory only where they are held there.
    virtual bool IsWindowed() const { return false; }

    // True when a lock of `rect` without a buffer of the caller's would point into memory that holds the pixels, so
    // that it copies nothing: always in memory, and in a file where the rows can be held while the lock is open.
    bool LocksInPlace(const Rect& rect) const;

    // The pixels start as zero, and rows start at multiples of `alignment` bytes.
    virtual ResultCode Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment) = 0;

    // Reports progress every `step` rows, but cannot be cancelled.
    virtual ResultCode CreateCopyOf(CFrameBuffer& source, ProgressRecord* progress = nullptr, uint32_t step = 0);

    // Drops the storage and any open locks; the size becomes 0 by 0.
    virtual void Release();

    // The rows that may hold pixels other than zero; the rest were never written, or were cleared. A pass over the
    // whole picture need only visit these, so that it costs what the rows that data reached cost. No lock may be
    // open.
    struct RowSpan
    {
        uint32_t top = 0;
        uint32_t bottom = 0; // exclusive

        bool IsEmpty() const { return top >= bottom; }
    };
    virtual RowSpan WrittenRows() const { return {0, m_height}; }

    // Makes whole rows blank. The file kind forgets them where it can, rather than write them. No lock may be open.
    virtual ResultCode ClearRows(uint32_t top, uint32_t bottom);

    // What the pixels that no data reached read as: zeros, or zero colour with an alpha in the last of each pixel's
    // bytes, as a picture that is opaque everywhere needs.
    struct BlankPixel
    {
        uint32_t bytes = 0; // of a pixel; 0 for zeros
        uint8_t alpha = 0;

        bool IsZero() const { return bytes == 0; }
    };
    virtual BlankPixel Blank() const { return {}; }

    // Makes the pixels that no data reached read as `blank` until Release, without writing them: rows that were never
    // stored, rows of zeros at the ends of those that were, and rows cleared from now on. False where this kind holds
    // every pixel itself, and the caller writes them, and while a lock is open.
    virtual bool SetBlank(const BlankPixel&) { return false; }

    // The first pixel of a 1-bit rectangle is the top bit of each row's first byte, except in caller memory. At other
    // depths a rectangle should start on a byte.
    ResultCode LockRect(const Rect& rect, LockFlags flags, FrameBufLock& lock);

    // Answers the row's data, or null with the reason in `result`.
    uint8_t* LockRow(uint32_t row, LockFlags flags, FrameBufLock& lock, ResultCode* result = nullptr);
    ResultCode Unlock(const FrameBufLock& lock);

    // Memory that many locks of one frame buffer can share, where its kind needs a buffer. It is freed with the object.
    class RowBuffer
    {
    public:
        // What to add to the flags of the locks that use the buffer.
        LockFlags Flags() const { return m_block ? LockFlags::CallerBuffer : LockFlags::None; }

    private:
        friend class CFrameBuffer;
        CMemBlock m_block;
    };

    // Points `lock` at a buffer of `rows` by `width` pixels in `buffer`, where this kind needs one.
    ResultCode AllocRowBuffer(FrameBufLock& lock, uint32_t width, uint32_t rows, RowBuffer& buffer) const;

protected:
    CFrameBuffer() = default;

    ResultCode SetGeometry(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment);

    // Where a row starts, for the kinds whose storage is memory; null otherwise.
    virtual uint8_t* RowInStorage(uint32_t row) const = 0;
    virtual bool ShiftsBits() const { return true; }

    // Where the rows from `top` to `bottom` can be reached in place for a lock of a windowed kind, or null. The place
    // stays until ReleaseRows.
    virtual uint8_t* HoldRows(uint32_t, uint32_t, LockFlags) { return nullptr; }
    virtual bool CanHoldRows(uint32_t, uint32_t) const { return false; }
    virtual void ReleaseRows() {}

    // Comes before `bytes` of each row from `top` to `bottom` are loaded or stored, one call of LoadBytes or StoreBytes
    // a row.
    virtual ResultCode PrepareRows(uint32_t, uint32_t, uint32_t) { return kOk; }

    // Fills `count` bytes from `offset` bytes into a row with what blank pixels hold there.
    virtual void FillBlank(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count) const;

    // Copy `count` bytes that start `offset` bytes into a row.
    virtual ResultCode LoadBytes(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count);
    virtual ResultCode StoreBytes(uint32_t row, uint32_t offset, const uint8_t* bytes, uint32_t count);

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_rowBytes = 0;
    int32_t m_stride = 0;
    uint32_t m_bitsPerPixel = 0;
    uint32_t m_alignment = 0;

private:
    struct LockSlot
    {
        bool occupied = false;
        FrameBufLock lock;
        Rect rect;
        LockFlags flags = LockFlags::None; // None when the lock points into storage
        CMemBlock buffer;                  // the lock's data, when that is neither storage nor the caller's
        CMemBlock scratch;                 // one stored row of a rectangle that starts inside a byte
    };

    ResultCode ChooseSlot(const Rect& rect, uint32_t& index) const;
    uint32_t ShiftOf(const Rect& rect) const;
    ResultCode Lock(const Rect& rect, LockFlags flags, FrameBufLock& lock, uint32_t bufferAlignment);
    ResultCode LoadRect(const LockSlot& slot);
    ResultCode StoreRect(const LockSlot& slot);
    ResultCode CopyBand(CFrameBuffer& source, const Rect& band);

    std::array<LockSlot, 2> m_locks;
};

// Unlocks when it goes out of scope. Storing can fail in a file frame buffer, so a writer calls Unlock itself.
class ScopedFrameLock : public FrameBufLock
{
public:
    ScopedFrameLock() = default;
    ScopedFrameLock(const ScopedFrameLock&) = delete;
    ScopedFrameLock& operator=(const ScopedFrameLock&) = delete;
    ~ScopedFrameLock() { static_cast<void>(Unlock()); }

    // Each first unlocks what the object holds, so one object serves a whole loop over rows.
    ResultCode LockRect(CFrameBuffer& frame, const Rect& rect, LockFlags flags);
    ResultCode LockRow(CFrameBuffer& frame, uint32_t row, LockFlags flags);
    ResultCode Unlock();

private:
    CFrameBuffer* m_frame = nullptr;
};
