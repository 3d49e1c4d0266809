// A frame buffer over pixel memory that the caller owns.
#pragma once

#include "foundation/frame_buffers/frame_buffer.h"

class CExtFrameBuffer : public CFrameBuffer
{
public:
    // Row r starts at memory + r * stride; the stride is negative for a picture that is stored bottom-up.
    ResultCode Attach(uint32_t width, uint32_t height, uint32_t bitsPerPixel, int32_t stride, uint8_t* memory);

    ResultCode Create(uint32_t, uint32_t, uint32_t, uint32_t) override { return kOk; }
    ResultCode CreateCopyOf(CFrameBuffer&, ProgressRecord* = nullptr, uint32_t = 0) override
    {
        return kFrameInvalidArgument;
    }

private:
    uint8_t* RowInStorage(uint32_t row) const override { return m_memory + static_cast<ptrdiff_t>(row) * m_stride; }
    bool ShiftsBits() const override { return false; }

    uint8_t* m_memory = nullptr;
};
