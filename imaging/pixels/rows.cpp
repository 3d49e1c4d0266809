/*
 * Moves one lock from place to place over a frame, either in the frame's own memory or through a
 * row buffer allocated once. Each move stores the last place before it locks the next.
 */
#include "imaging/pixels/rows.h"

#include <utility>

// The allocation points `data` and `stride` at the buffer, so the members that copy them must be
// declared after `m_bufferResult`. Its failure is reported by MoveTo.
MovingLock::MovingLock(CFrameBuffer& frame, LockFlags flags, uint32_t maxWidth, uint32_t maxRows, Company company)
    : m_frame(frame), m_flags(flags), m_bufferResult(frame.AllocRowBuffer(*this, maxWidth, maxRows, m_buffer)),
      m_bufferData(data), m_bufferStride(stride), m_company(company)
{
}

MovingLock::~MovingLock()
{
    // A failure to store is lost here.
    static_cast<void>(Unlock());
}

ResultCode MovingLock::MoveTo(const Rect& rect)
{
    RETURN_IF_FAILED(m_bufferResult);
    RETURN_IF_FAILED(Unlock());

    const bool inPlace =
        m_buffer.Flags() == LockFlags::None || (m_company == Company::Alone && m_frame.LocksInPlace(rect));
    // A lock into our own buffer leaves these to us; one in place sets them itself.
    width = RectWidth(rect);
    rows = RectHeight(rect);
    data = m_bufferData;
    stride = m_bufferStride;
    RETURN_IF_FAILED(m_frame.LockRect(rect, inPlace ? m_flags : m_flags | m_buffer.Flags(), *this));
    m_locked = true;
    return kOk;
}

ResultCode MovingLock::Unlock()
{
    // The flag is cleared even when unlocking fails, so the destructor does not try again.
    return std::exchange(m_locked, false) ? m_frame.Unlock(*this) : kOk;
}
