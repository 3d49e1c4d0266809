/*
 * Serves reads of any size from short decoded runs: Read first hands out what the last run left
 * over, then calls DecodeRun until the buffer is full or m_status stops it.
 */
#include "pdf/filters/bytewise_filter.h"

#include "pdf/syntax.h"

void PdfBytewiseFilter::Rewind()
{
    Source().Rewind();
    m_input = {};
    m_pending = {};
    m_status = kOk;
}

ResultCode PdfBytewiseFilter::Read(MutableByteSpan buffer, uint32_t& count)
{
    MutableByteSpan room = buffer;
    PdfMoveBytes(m_pending, room);
    while (!room.empty() && Succeeded(m_status))
    {
        m_runLength = 0;
        m_status = DecodeRun();
        // Taken even after a failure, so that the bytes decoded before it are still delivered.
        m_pending = {m_run, m_runLength};
        PdfMoveBytes(m_pending, room);
    }
    count = static_cast<uint32_t>(buffer.size() - room.size());
    return Delivered(count, m_status);
}

ResultCode PdfBytewiseFilter::NextNonBlank(uint8_t& byte)
{
    do
        RETURN_IF_FAILED(NextByte(byte));
    while (kPdfBlanks.Contains(byte));
    return kOk;
}
