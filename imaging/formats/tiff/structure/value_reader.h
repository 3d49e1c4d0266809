// Reads a run of the file, such as the values of a tag or the data of a strip, in chunks.
#pragma once

#include "imaging/formats/tiff/structure/storage.h"

#include <algorithm>

class TiffValueReader
{
public:
    // The run is cut at the end of the file. Chunks are as large as `buffer`, which holds them.
    TiffValueReader(const TiffStorage& file, uint32_t offset, uint32_t length, MutableByteSpan buffer)
        : m_file(file), m_position(offset), m_left(std::min(length, file.BytesFrom(offset))), m_buffer(buffer)
    {
    }

    // The chunk is empty at the end of the run.
    ResultCode Next(MutableByteSpan& chunk)
    {
        chunk = m_buffer.first(std::min<size_t>(m_left, m_buffer.size()));
        RETURN_IF_FAILED(m_file.ReadBytes(m_position, chunk));
        m_position += static_cast<uint32_t>(chunk.size());
        m_left -= static_cast<uint32_t>(chunk.size());
        return kOk;
    }

private:
    const TiffStorage& m_file;
    uint32_t m_position;
    uint32_t m_left;
    MutableByteSpan m_buffer;
};
