// Inflates the "IDAT" chunks of an image and undoes the filters, row by row.
#pragma once

#include "codecs/flate/z_stream.h"
#include "imaging/formats/standard/png/chunk_stream.h"
#include "imaging/formats/standard/png/png_header.h"

class PngRowDecoder
{
public:
    PngRowDecoder(CStream& stream, const PngHeader& header, OtherChunks others)
        : m_chunks(stream, CrcCheck::On), m_header(header), m_others(others)
    {
    }

    // Leaves the decoder ready for rows of the image's whole width.
    ResultCode Start(int64_t firstChunk);
    void StartPass(uint32_t columns);

    // The stored samples of the next row, valid until the next call; null when the data has ended. A row in which the
    // data ends is completed from the row above.
    const uint8_t* ReadRow();

    // After the last row that was wanted: kOk, kFormatDamagedImage or a failure.
    ResultCode Finish();

private:
    ResultCode AllocRowBuffers();
    size_t Inflate(MutableByteSpan output);
    bool FetchIdat();

    PngChunkStream m_chunks;
    PngHeader m_header;
    OtherChunks m_others;
    CZStream m_zlib;
    ZResult m_zlibResult = ZResult::Ok;
    bool m_damaged = false;

    CMemBlock m_input;
    CMemBlock m_row; // each of the two starts with its filter type
    CMemBlock m_previousRow;
    uint32_t m_rowBytes = 0;
};
