/*
 * Points a frame buffer at the caller's pixels; the caller's stride is set after SetGeometry,
 * which would overwrite it.
 */
#include "foundation/frame_buffers/ext_frame_buffer.h"

#include "foundation/checked.h"

ResultCode CExtFrameBuffer::Attach(uint32_t width, uint32_t height, uint32_t bitsPerPixel, int32_t stride,
                                   uint8_t* memory)
{
    Release();
    if (!memory || PackedBytes(width, bitsPerPixel) > Distance(0, stride))
        return kFrameInvalidArgument;
    RETURN_IF_FAILED(SetGeometry(width, height, bitsPerPixel, 1));
    // Zero makes CreateCopyOf use its default alignment.
    m_alignment = 0;
    m_stride = stride;
    m_memory = memory;
    return kOk;
}
