/*
 * Delivers stored bytes from a window of a stream or from a run of the block file, and writes to
 * the former. Both readers count what is left and cut each request to it.
 */
#include "pdf/filters/stored_readers.h"

#include "foundation/checked.h"

namespace
{

uint32_t Limit(size_t wanted, int64_t left)
{
    // The remainder is clamped before the minimum is taken, so the result fits 32 bits.
    return static_cast<uint32_t>(std::min<uint64_t>(wanted, ClampToUInt32(left)));
}

} // namespace

Owned<PdfRangeReader> PdfRangeReader::OverClone(CStream& stream, int64_t start, int64_t length)
{
    Owned<CStream> clone = stream.Clone();
    return clone ? MakeOwned<PdfRangeReader>(std::move(clone), start, length) : nullptr;
}

ResultCode PdfRangeReader::Read(MutableByteSpan buffer, uint32_t& count)
{
    count = 0;
    const uint32_t size = Limit(buffer.size(), m_length - m_done);
    if (size == 0)
        return kPdfEndOfData;
    RETURN_IF_FAILED(m_stream->SeekTo(m_start + m_done));
    RETURN_IF_FAILED(m_stream->Read(buffer.data(), size));
    // The position moves only after the bytes have been read.
    return Skip(size, count);
}

ResultCode PdfRangeReader::Skip(uint32_t size, uint32_t& count)
{
    count = Limit(size, m_length - m_done);
    m_done += count;
    return Delivered(count, kPdfEndOfData);
}

void PdfRangeReader::BeginWrite()
{
    // An empty window makes the first Write start at m_start, over the old data.
    m_length = 0;
    m_done = 0;
}

ResultCode PdfRangeReader::Write(ByteSpan data)
{
    if (data.empty())
        return kOk;
    RETURN_IF_FAILED(m_stream->SeekTo(m_start + m_length));
    RETURN_IF_FAILED(m_stream->WriteBytes(data));
    m_length += static_cast<int64_t>(data.size());
    return kOk;
}

ResultCode PdfRangeReader::EndWrite()
{
    return m_stream->SetSize(m_start + m_length).Code();
}

void PdfBlockReader::Rewind()
{
    // A new reader has nothing left to deliver until this is called.
    m_position = m_start;
    m_left = m_length;
}

ResultCode PdfBlockReader::Read(MutableByteSpan buffer, uint32_t& count)
{
    count = 0;
    const uint32_t size = Limit(buffer.size(), m_left);
    if (size == 0)
        return kPdfEndOfData;
    const ResultCode result = m_file.Read(m_position, buffer.first(size), count);
    m_left -= count;
    // Bytes that came with a failure still count, so the failure is passed on as a warning.
    return count != 0 ? AsWarning(result) : result;
}

ResultCode PdfBlockReader::Skip(uint32_t size, uint32_t& count)
{
    count = Limit(size, m_left);
    // The file works out the new position, since m_position belongs to its run.
    m_position = m_file.Advance(m_position, count);
    m_left -= count;
    return Delivered(count, kPdfEndOfData);
}
