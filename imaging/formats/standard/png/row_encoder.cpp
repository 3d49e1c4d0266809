/*
 * Turns rows of stored samples into filtered, deflated chunk data. Start comes first, since it
 * allocates the row and sets up deflate; the caller then fills Samples() and calls
 * FilterAndWriteRow for each row, with StartPass ahead of a pass of another width. Finish drains
 * what deflate still holds before it flushes the chunk writer.
 */
#include "imaging/formats/standard/png/row_encoder.h"

#include "imaging/formats/standard/results.h"

namespace
{

// The parameter counts from 1, so that 0 can ask for the default.
int32_t ZlibLevel(const PropList& params)
{
    constexpr int32_t kUsualLevel = 6;
    const uint32_t level = PropList_GetInt(params, kPropCompressionLevel).value_or(0);
    // Parameter 1 gives level 0 and 7 gives level 6; 0, or more than kMaxLevel + 1, falls back to
    // 6.
    return level == 0 || level > CZStream::kMaxLevel + 1 ? kUsualLevel : static_cast<int32_t>(level - 1);
}

} // namespace

ResultCode PngRowEncoder::Start(const PropList& params)
{
    if (!m_header.IsValid())
        return kFormatInvalidArgument;
    RETURN_IF_FAILED(AllocFilterBuffers());
    return m_zlib.InitDeflate(ZlibLevel(params)) == ZResult::Ok ? kOk : kFormatZipInitFailed;
}

void PngRowEncoder::StartPass(uint32_t columns)
{
    m_rowBytes = m_header.RowBytes(columns);
    // The first row of a pass has no row above, so the filters must see zeros there and not the
    // last row of the pass before.
    std::fill_n(m_filterBuffers.Previous(), m_rowBytes, 0);
}

ResultCode PngRowEncoder::FilterAndWriteRow()
{
    const MutableByteSpan row(m_row.Data(), m_rowBytes + 1);
    PngFilterRow(row, m_header.BitsPerPixel(), m_filterBuffers, m_filters);
    return Deflate(row, ZFlush::None);
}

ResultCode PngRowEncoder::Finish()
{
    RETURN_IF_FAILED(Deflate({}, ZFlush::Finish));
    return m_chunks.Flush();
}

ResultCode PngRowEncoder::AllocFilterBuffers()
{
    m_rowBytes = m_header.RowBytes(m_header.width);
    m_row = CMemBlock(m_rowBytes + 1);
    return OutOfMemoryUnless(m_row && m_filterBuffers.Allocate(m_rowBytes));
}

ResultCode PngRowEncoder::Deflate(ByteSpan data, ZFlush flush)
{
    m_zlib.SetInput(data);
    uint8_t output[kChunkBufferSize / 4];
    ZResult result = ZResult::Ok;
    // Without a flush, the loop may stop once the input is used up, though deflate can still hold
    // output; at the finish only StreamEnd shows that all of it came out.
    while (flush == ZFlush::Finish ? result != ZResult::StreamEnd : m_zlib.AvailIn() != 0)
    {
        m_zlib.SetOutput(output);
        result = m_zlib.Deflate(flush);
        if (result != ZResult::Ok && result != ZResult::StreamEnd)
            return kFormatCompressFailed;
        RETURN_IF_FAILED(m_chunks.Write({output, sizeof(output) - m_zlib.AvailOut()}));
    }
    return kOk;
}
