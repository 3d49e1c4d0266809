/*
 * Walks the chunks of a PNG or JNG stream, keeping the current chunk's type, its unread byte count
 * and its running CRC. ReadChunkHeader sets these, Consume updates them for data read, and
 * SkipData finishes the chunk so that the next header can follow. ReadRun joins the data of
 * several chunks into one sequence by moving over chunk borders itself.
 */
#include "imaging/formats/standard/png/chunk_stream.h"

#include "imaging/formats/standard/results.h"

bool Png_CheckSignature(CStream& stream, const ChunkSignature& expected)
{
    ChunkSignature signature;
    return Succeeded(stream.ReadBytes(signature)) && signature == expected;
}

ResultCode PngChunkStream::ReadChunkHeader()
{
    m_position = m_stream.GetPosition();
    uint8_t header[2 * sizeof(uint32_t)];
    RETURN_IF_FAILED(ReadRaw(header));
    const ByteSpan type = ByteSpan(header).last(sizeof(uint32_t));
    m_remaining = LoadBe<uint32_t>(header);
    m_type = ChunkType{LoadBe<uint32_t>(type.data())};
    if (m_type == ChunkType::OldJdaa)
        m_type = ChunkType::Jdaa;
    // Taken from the bytes as stored, so the change of OldJdaa to Jdaa does not disturb the check.
    m_crc = UpdateChunkCrc(0, type);
    return kOk;
}

ResultCode PngChunkStream::SeekToChunk(int64_t position)
{
    // Lets ReadRun start again after an earlier run has ended.
    m_runEnded = false;
    RETURN_IF_FAILED(m_stream.SeekTo(position));
    return ReadChunkHeader();
}

ResultCode PngChunkStream::ReadData(MutableByteSpan buffer)
{
    if (buffer.size() > m_remaining)
        return kFormatCorruptFile;
    RETURN_IF_FAILED(ReadRaw(buffer));
    Consume(buffer);
    return kOk;
}

ResultCode PngChunkStream::ReadRest(ByteBuffer& data)
{
    data.Clear();
    // Tested before the allocation, so that a false length, which may be near 4 GB, does not
    // decide its size.
    if (ReachesBeyondStream())
        return kOk;
    RETURN_IF_FAILED(OutOfMemoryUnless(data.Resize(m_remaining)));
    return ReadData(data.Span());
}

ResultCode PngChunkStream::SkipData()
{
    if (ReachesBeyondStream())
        return kFormatCorruptFile;
    // Without a check the data need not be read. m_remaining becomes 0, so the loop below does
    // nothing and CheckCrc only passes the four stored bytes.
    if (m_check == CrcCheck::Off)
        RETURN_IF_FAILED(m_stream.Seek(SeekOrigin::Current, std::exchange(m_remaining, 0)));
    uint8_t discarded[kChunkBufferSize / 4];
    while (m_remaining != 0)
        RETURN_IF_FAILED(ReadData({discarded, std::min<size_t>(m_remaining, sizeof(discarded))}));
    return CheckCrc();
}

ByteSpan PngChunkStream::ReadRun(ChunkType type, OtherChunks others, MutableByteSpan buffer)
{
    ByteSpan data;
    if (!m_runEnded && FindRunData(type, others))
    {
        // May give fewer bytes than the buffer holds, at a chunk's end for one; only an empty
        // answer means the end.
        const StreamResult read = m_stream.ReadSome(buffer.first(std::min<size_t>(m_remaining, buffer.size())));
        data = buffer.first(Failed(read) ? 0 : read.Low());
        Consume(data);
    }
    m_runEnded = data.empty();
    return data;
}

ResultCode PngChunkStream::ReadRaw(MutableByteSpan buffer)
{
    const ResultCode result = buffer.empty() ? kOk : m_stream.ReadBytes(buffer).Code();
    // A request beyond the stream's end means a cut-off file; other stream failures keep their
    // code.
    return result == kIoTooLargeRequest ? kFormatCorruptFile : result;
}

void PngChunkStream::Consume(ByteSpan data)
{
    m_remaining -= static_cast<uint32_t>(data.size());
    if (m_check == CrcCheck::On)
        m_crc = UpdateChunkCrc(m_crc, data);
}

ResultCode PngChunkStream::CheckCrc()
{
    uint8_t stored[sizeof(uint32_t)];
    RETURN_IF_FAILED(ReadRaw(stored));
    if (m_check == CrcCheck::On && LoadBe<uint32_t>(stored) != m_crc)
        m_crcMismatch = true;
    return kOk;
}

bool PngChunkStream::FindRunData(ChunkType type, OtherChunks others)
{
    while (m_type != type || m_remaining == 0)
    {
        // When another type ends the run, its header has already been read, and it is now the
        // current chunk.
        if (m_type == ChunkType::Iend || (m_type != type && others == OtherChunks::EndTheRun))
            return false;
        if (Failed(SkipData()) || Failed(ReadChunkHeader()))
            return false;
    }
    return true;
}
