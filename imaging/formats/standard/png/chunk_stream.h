// Reads a PNG or JNG file chunk by chunk.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/streams/stream.h"
#include "imaging/formats/standard/png/chunks.h"

// Reads from the stream's position.
bool Png_CheckSignature(CStream& stream, const ChunkSignature& expected);

enum class CrcCheck
{
    Off,
    On,
};

// What may stand between the chunks that hold one run of data.
enum class OtherChunks
{
    EndTheRun,
    AreSkipped,
};

// A file that ends inside a chunk answers kFormatCorruptFile. A wrong CRC is noted and never stops the reading.
class PngChunkStream
{
public:
    PngChunkStream(CStream& stream, CrcCheck check) : m_stream(stream), m_check(check) {}

    // Of the current chunk. Its position is that of its length field.
    ChunkType Type() const { return m_type; }
    int64_t Position() const { return m_position; }
    uint32_t Remaining() const { return m_remaining; }

    bool HasCrcMismatch() const { return m_crcMismatch; }

    // The chunk before must have been finished with SkipData.
    ResultCode ReadChunkHeader();
    ResultCode SeekToChunk(int64_t position);

    // Fills the buffer from the current chunk.
    ResultCode ReadData(MutableByteSpan buffer);

    // All that is left of the current chunk's data; nothing when the chunk reaches beyond the stream.
    ResultCode ReadRest(ByteBuffer& data);

    // Passes the rest of the data, and the CRC.
    ResultCode SkipData();

    // The next bytes of the data that chunks of `type` hold between them, starting in the current one. Empty at the
    // end of the run, and from the first failure on.
    ByteSpan ReadRun(ChunkType type, OtherChunks others, MutableByteSpan buffer);

private:
    ResultCode ReadRaw(MutableByteSpan buffer);
    void Consume(ByteSpan data);
    ResultCode CheckCrc();
    bool FindRunData(ChunkType type, OtherChunks others);
    bool ReachesBeyondStream() const { return m_remaining > m_stream.GetSize() - m_stream.GetPosition(); }

    CStream& m_stream;
    CrcCheck m_check;
    ChunkType m_type{};
    int64_t m_position = 0;
    uint32_t m_remaining = 0;
    uint32_t m_crc = 0;
    bool m_crcMismatch = false;
    bool m_runEnded = false;
};
