#include "imaging/formats/standard/png/pixel_reader.h"

#include "imaging/formats/standard/png/samples.h"

ResultCode PngPixelReader::Read(int64_t firstIdat, RowProgress& progress)
{
    RETURN_IF_FAILED(m_decoder.Start(firstIdat));
    if (m_header.interlaced && !(m_passRow = CMemBlock(m_info.frame->RowBytes())))
        return kFormatOutOfMemory;
    for (const PngPass& pass : m_header.Passes())
    {
        m_decoder.StartPass(pass.Columns(m_header.width));
        for (uint32_t y = 0; y < m_header.height; ++y)
        {
            if (pass.Covers(y, m_header.width))
            {
                const uint8_t* stored = m_decoder.ReadRow();
                if (!stored)
                    return m_decoder.Finish();
                RETURN_IF_FAILED(StoreRow(stored, pass, y));
            }
            RETURN_IF_FAILED(progress.Step());
        }
    }
    return m_decoder.Finish();
}

ResultCode PngPixelReader::StoreRow(const uint8_t* stored, const PngPass& pass, uint32_t y)
{
    const bool wholeRow = pass.columnStep == 1;
    const auto store = [&](MutableByteSpan row) {
        ExpandRow(stored, pass.Columns(m_header.width), wholeRow ? row.data() : m_passRow.Data());
        if (!wholeRow)
            ScatterPassPixels(m_passRow.Data(), pass, BitsPerPixel(m_info.format), m_header.width, row.data());
        return kOk;
    };
    return VisitRow(m_info, y, wholeRow ? LockFlags::Write : LockFlags::ReadWrite, store);
}

void PngPixelReader::ExpandRow(const uint8_t* stored, uint32_t columns, uint8_t* pixels) const
{
    if (m_info.format == PixelFormat::Mono)
        std::copy_n(stored, m_header.RowBytes(columns), pixels);
    else if (m_header.IsIndexed())
        UnpackIndices(stored, m_header.bitDepth, {pixels, columns});
    else
        UnpackLevels(stored, m_header.bitDepth, {pixels, columns * m_header.Channels()});

    // From the right, since the pixels take the place of their indices.
    if (m_header.IsIndexed() && m_info.format == PixelFormat::Bgra32)
    {
        for (size_t x = columns; x-- != 0;)
            std::memcpy(pixels + x * sizeof(RgbQuad), &m_indexedPixels[pixels[x]], sizeof(RgbQuad));
    }
}
