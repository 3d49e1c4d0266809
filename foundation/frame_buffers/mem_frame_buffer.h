// A frame buffer in one block of memory.
#pragma once

#include "foundation/frame_buffers/frame_buffer.h"

class CMemFrameBuffer : public CFrameBuffer
{
public:
    ResultCode Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment) override;
    void Release() override;

private:
    uint8_t* RowInStorage(uint32_t row) const override;

    CMemBlock m_block;
};
