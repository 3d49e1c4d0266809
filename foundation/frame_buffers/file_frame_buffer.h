// A frame buffer in a temporary file, for images too large for memory. Besides the locked rectangles, one window of
// whole rows is held in memory: locks that fall inside it cost no call to the system, and it is written back only
// when it has changed and another part of the file is needed. A lock of rows that the window can hold, without a
// buffer of the caller's or a shift, points into the window.
#pragma once

#include "foundation/frame_buffers/frame_buffer.h"
#include "foundation/frame_buffers/written_extents.h"
#include "foundation/system/file.h"

class CFileFrameBuffer : public CFrameBuffer
{
public:
    ~CFileFrameBuffer() override;

    // Creates the backing file, which lives until the next SetFile or destruction. Comes before Create.
    // `windowBytes` is the memory that a lock of MaxRows, MaxColumns or TileSide takes, and that of the window.
    ResultCode SetFile(const wchar_t* path, uint32_t windowBytes);

    uint32_t MaxRows(uint32_t columns = 0) const override;
    uint32_t MaxColumns(uint32_t rows = 0) const override;
    uint32_t TileSide() const override;
    bool IsWindowed() const override { return true; }
    ResultCode Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment) override;
    void Release() override;
    RowSpan WrittenRows() const override;
    ResultCode ClearRows(uint32_t top, uint32_t bottom) override;
    BlankPixel Blank() const override { return m_blank; }
    bool SetBlank(const BlankPixel& blank) override;

private:
    uint8_t* RowInStorage(uint32_t) const override { return nullptr; }
    uint8_t* HoldRows(uint32_t top, uint32_t bottom, LockFlags flags) override;
    bool CanHoldRows(uint32_t top, uint32_t bottom) const override;
    void ReleaseRows() override;
    ResultCode PrepareRows(uint32_t top, uint32_t bottom, uint32_t bytes) override;
    ResultCode LoadBytes(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count) override;
    ResultCode StoreBytes(uint32_t row, uint32_t offset, const uint8_t* bytes, uint32_t count) override;
    void FillBlank(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count) const override;
    void DeleteBackingFile();

    ResultCode ReadPast(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count);
    ResultCode WritePast(uint32_t row, uint32_t offset, const uint8_t* bytes, uint32_t count);
    uint64_t RowStart(uint32_t row) const;
    uint32_t WindowCapacity() const;
    bool WindowHolds(uint32_t top, uint32_t bottom) const;
    uint8_t* WindowRow(uint32_t row) const;
    uint32_t WindowTopFor(uint32_t top, uint32_t bottom) const;
    ResultCode MoveWindow(uint32_t top);
    ResultCode WriteBack();
    RowSpan WithoutBlankEnds(RowSpan rows) const;
    RowSpan WithoutPatternEnds(RowSpan rows, RowSpan kept) const;
    bool IsBlank(uint32_t row) const;
    void DropWindow();
    void NoteChanged(uint32_t top, uint32_t bottom);

    CFile m_file;
    CStrBufW m_path;
    uint32_t m_windowBytes = 0;

    uint32_t m_windowCapacity = 0; // rows; 0 where one row is wider than the window
    CMemBlock m_window;            // m_windowRows rows of the file, from m_windowTop
    uint32_t m_windowTop = 0;
    uint32_t m_windowRows = 0;   // 0 while the window holds nothing
    RowSpan m_changed;           // the window's rows that differ from the file, which alone are written back
    bool m_passesWindow = false; // while a narrow rectangle taller than the window is loaded or stored
    uint32_t m_holds = 0;        // locks that point into the window, which cannot move meanwhile
    WrittenExtents m_written;    // outside these the file reads as blank pixels
    BlankPixel m_blank;
    CMemBlock m_blankRow; // one row of blank pixels, where they are not zeros
};
