#include "imaging/formats/standard/png/row_decoder.h"

#include "codecs/predictors/png_row_filters.h"
#include "imaging/formats/standard/results.h"

ResultCode PngRowDecoder::Start(int64_t firstChunk)
{
    RETURN_IF_FAILED(m_chunks.SeekToChunk(firstChunk));
    if (m_zlib.InitInflate() != ZResult::Ok)
        return kFormatZipInitFailed;
    return AllocRowBuffers();
}

void PngRowDecoder::StartPass(uint32_t columns)
{
    m_rowBytes = m_header.RowBytes(columns);
    std::fill_n(m_row.Data() + 1, m_rowBytes, 0);
}

const uint8_t* PngRowDecoder::ReadRow()
{
    std::swap(m_row, m_previousRow);
    const size_t produced = Inflate({m_row.Data(), m_rowBytes + 1});
    const PngFilterType filter{*m_row.Data()};
    if (produced <= m_rowBytes || filter > PngFilterType::Paeth)
        m_damaged = true;
    if (produced == 0)
        return nullptr;

    const MutableByteSpan samples(m_row.Data() + 1, produced - 1);
    const uint8_t* above = m_previousRow.Data() + 1;
    PngUnfilterRow(samples, above, m_header.BitsPerPixel(), filter);
    std::copy(above + samples.size(), above + m_rowBytes, samples.data() + samples.size());
    return samples.data();
}

ResultCode PngRowDecoder::Finish()
{
    // Going on to the end lets zlib test its checksum. Surplus data and a missing end cost no pixel.
    uint8_t surplus[256];
    while (Inflate(surplus) != 0)
        continue;
    if (m_zlibResult == ZResult::OutOfMemory)
        return kFormatOutOfMemory;
    return m_damaged || m_zlibResult == ZResult::DataError ? kFormatDamagedImage : kOk;
}

ResultCode PngRowDecoder::AllocRowBuffers()
{
    m_rowBytes = m_header.RowBytes(m_header.width);
    m_input = CMemBlock(kChunkBufferSize);
    m_row = CMemBlock(m_rowBytes + 1);
    m_previousRow = CMemBlock(m_rowBytes + 1);
    return OutOfMemoryUnless(m_input && m_row && m_previousRow);
}

// Answers the bytes produced, which fill the output unless the data has ended or broken.
size_t PngRowDecoder::Inflate(MutableByteSpan output)
{
    m_zlib.SetOutput(output);
    while (m_zlib.AvailOut() != 0 && m_zlibResult == ZResult::Ok)
    {
        m_zlibResult = m_zlib.Inflate(ZFlush::None);
        if (m_zlibResult == ZResult::BufferError && FetchIdat())
            m_zlibResult = ZResult::Ok;
    }
    return output.size() - m_zlib.AvailOut();
}

bool PngRowDecoder::FetchIdat()
{
    m_zlib.SetInput(m_chunks.ReadRun(ChunkType::Idat, m_others, {m_input.Data(), kChunkBufferSize}));
    return m_zlib.AvailIn() != 0;
}
