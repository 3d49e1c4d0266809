#include "imaging/pixels/rows.h"

#include <utility>

MovingLock::MovingLock(CFrameBuffer& frame, LockFlags flags, uint32_t maxWidth, uint32_t maxRows)
    : m_frame(frame), m_flags(flags), m_bufferResult(frame.AllocRowBuffer(*this, maxWidth, maxRows, m_buffer))
{
}

MovingLock::~MovingLock()
{
    static_cast<void>(Unlock());
}

ResultCode MovingLock::MoveTo(const Rect& rect)
{
    RETURN_IF_FAILED(m_bufferResult);
    RETURN_IF_FAILED(Unlock());

    // A lock into our own buffer leaves these to us.
    width = RectWidth(rect);
    rows = RectHeight(rect);
    RETURN_IF_FAILED(m_frame.LockRect(rect, m_flags | m_buffer.Flags(), *this));
    m_locked = true;
    return kOk;
}

ResultCode MovingLock::Unlock()
{
    return std::exchange(m_locked, false) ? m_frame.Unlock(*this) : kOk;
}
