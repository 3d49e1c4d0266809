// Filters and deflates the rows of an image into "IDAT" chunks.
#pragma once

#include "codecs/flate/z_stream.h"
#include "codecs/predictors/png_row_filters.h"
#include "imaging/formats/standard/png/chunk_writer.h"
#include "imaging/formats/standard/png/png_header.h"

class PngRowEncoder
{
public:
    PngRowEncoder(CStream& stream, const PngHeader& header, PngFilterSet filters)
        : m_chunks(stream, ChunkType::Idat), m_header(header), m_filters(filters)
    {
    }

    // Takes the compression level from the parameters, and leaves the encoder ready for rows of the whole width.
    ResultCode Start(const PropList& params);
    void StartPass(uint32_t columns);

    // Where the caller puts the stored samples of the next row.
    MutableByteSpan Samples() const { return {m_row.Data() + 1, m_rowBytes}; }
    ResultCode FilterAndWriteRow();

    ResultCode Finish();

private:
    ResultCode AllocFilterBuffers();
    ResultCode Deflate(ByteSpan data, ZFlush flush);

    ChunkRunWriter m_chunks;
    PngHeader m_header;
    PngFilterSet m_filters;
    PngFilterBuffers m_filterBuffers;
    CZStream m_zlib;
    CMemBlock m_row; // starts with its filter type
    uint32_t m_rowBytes = 0;
};
