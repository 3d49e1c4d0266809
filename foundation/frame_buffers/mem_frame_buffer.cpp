#include "foundation/frame_buffers/mem_frame_buffer.h"

ResultCode CMemFrameBuffer::Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment)
{
    Release();
    RETURN_IF_FAILED(SetGeometry(width, height, bitsPerPixel, alignment));
    m_block = CMemBlock(uint64_t{height} * static_cast<uint32_t>(m_stride));
    if (m_block)
        return kOk;
    Release();
    return kFrameOutOfMemory;
}

void CMemFrameBuffer::Release()
{
    CFrameBuffer::Release();
    m_block.Free();
}

uint8_t* CMemFrameBuffer::RowInStorage(uint32_t row) const
{
    return m_block.Data() + size_t{row} * static_cast<uint32_t>(m_stride);
}
