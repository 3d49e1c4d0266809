// Writes the chunks that PNG and JNG files have in common.
#pragma once

#include "foundation/streams/stream.h"
#include "imaging/formats/standard/png/chunks.h"
#include "imaging/properties/prop_list.h"

ResultCode WriteChunk(CStream& stream, ChunkType type, ByteSpan data = {});

// The texts and the resolution among a page's properties, as far as it has any.
ResultCode WriteTexts(CStream& stream, const PropList& properties);
ResultCode WritePhys(CStream& stream, const PropList& properties);

// Cuts a run of data into chunks of one type, all but the last of kChunkBufferSize bytes.
class ChunkRunWriter
{
public:
    ChunkRunWriter(CStream& stream, ChunkType type) : m_stream(stream), m_type(type) {}

    ResultCode Write(ByteSpan data);

    // Writes the last chunk.
    ResultCode Flush();

private:
    CStream& m_stream;
    ChunkType m_type;
    ByteBuffer m_pending;
};
