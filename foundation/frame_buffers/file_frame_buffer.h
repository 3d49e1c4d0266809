// A frame buffer in a temporary file, for images too large for memory. Only the locked rectangles are in memory.
#pragma once

#include "foundation/frame_buffers/frame_buffer.h"
#include "foundation/system/file.h"

class CFileFrameBuffer : public CFrameBuffer
{
public:
    ~CFileFrameBuffer() override;

    // Creates the backing file, which lives until the next SetFile or destruction. Comes before Create.
    // `windowBytes` is the memory that a lock of MaxRows, MaxColumns or TileSide takes.
    ResultCode SetFile(const wchar_t* path, uint32_t windowBytes);

    uint32_t MaxRows(uint32_t columns = 0) const override;
    uint32_t MaxColumns(uint32_t rows = 0) const override;
    uint32_t TileSide() const override;
    bool IsWindowed() const override { return true; }
    ResultCode Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment) override;
    void Release() override;

private:
    uint8_t* RowInStorage(uint32_t) const override { return nullptr; }
    ResultCode LoadBytes(uint32_t row, uint32_t offset, uint8_t* bytes, uint32_t count) override;
    ResultCode StoreBytes(uint32_t row, uint32_t offset, const uint8_t* bytes, uint32_t count) override;
    void DeleteBackingFile();

    CFile m_file;
    CStrBufW m_path;
    uint32_t m_windowBytes = 0;
};
