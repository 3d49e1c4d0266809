/*
 * Lays out the MCU grid and the buffers, then turns bands of samples into interleaved pixel rows.
 * Output can stop at any byte when the caller's buffer is full. The counters for band, row and
 * byte keep the place, and a repeated call with new room goes on from there. Collected
 * coefficients are transformed one band at a time, just before that band is output.
 */
#include "codecs/jpeg/decoder/frame.h"

#include "foundation/checked.h"

#include <algorithm>
#include <utility>

namespace jpeg
{

ResultCode CJpegFrame::Setup(const CJpegFrameSegment& header, bool isProgressive)
{
    width = header.width;
    height = header.height;
    progressive = isProgressive;
    idsRenumbered = header.idsRenumbered;
    components.resize(header.componentCount);
    for (size_t i = 0; i < components.size(); ++i)
    {
        CJpegFrameSegment::Component& component = components[i];
        component = header.components[i];
        // The MCU of a lone component is a single block, whatever factors the header gives.
        if (components.size() == 1)
            component.horizontal = component.vertical = 1;
        maxHorizontal = std::max<uint32_t>(maxHorizontal, component.horizontal);
        maxVertical = std::max<uint32_t>(maxVertical, component.vertical);
    }
    // A width of 100 with a largest factor of 2 takes 7 MCUs of 16 pixels. The blocks cover the
    // padding too, while output stops at the width.
    mcuColumns = DivideRoundingUp(width, kBlockSide * maxHorizontal);
    mcuRows = DivideRoundingUp(height, kBlockSide * maxVertical);

    for (CJpegComponent& component : components)
    {
        component.blocksPerRow = mcuColumns * component.horizontal;
        if (!component.writer.Setup(component.blocksPerRow, {component.horizontal, maxHorizontal},
                                    {component.vertical, maxVertical}))
            return kCodecOutOfMemory;
    }
    m_rowBytes = width * header.componentCount;
    m_row = CMemBlock(m_rowBytes);
    return m_row ? kOk : kCodecOutOfMemory;
}

ResultCode CJpegFrame::CollectCoefficients()
{
    if (m_collects)
        return kOk;
    for (CJpegComponent& component : components)
    {
        const auto size = CheckedProduct<int32_t>(component.blocksPerRow, component.vertical, mcuRows, sizeof(Block));
        if (!size)
            return kCodecInvalidStructure;
        component.coefficients = CMemBlock(*size);
        if (!component.coefficients)
            return kCodecOutOfMemory;
    }
    // Set after all allocations have succeeded, so that later calls return early with every buffer
    // in place.
    m_collects = true;
    return kOk;
}

// False means that the buffer is full and the same band must be output again. Without an output
// the band is passed over.
bool CJpegFrame::OutputBand(JpegOutput* output)
{
    const uint32_t bandHeight = kBlockSide * maxVertical;
    // The last band may be cut short: a height of 100 in bands of 16 leaves 4 rows for band 6.
    const uint32_t rows = std::min(bandHeight, height - m_band * bandHeight);
    for (; output && m_rowsDone < rows; ++m_rowsDone)
    {
        if (!OutputRow(m_rowsDone, *output))
            return false;
    }
    m_rowsDone = 0;
    m_bytesDone = 0;
    ++m_band;
    return true;
}

bool CJpegFrame::OutputCollectedImage(JpegOutput* output)
{
    for (; m_band < mcuRows; m_bandTransformed = false)
    {
        // The flag outlasts a return for want of room, so a resumed band is not transformed twice.
        if (!std::exchange(m_bandTransformed, true))
            TransformBand();
        if (!OutputBand(output))
            return false;
    }
    return true;
}

void CJpegFrame::ComposeRow(uint32_t bandRow, uint8_t* pixels) const
{
    // Component i starts at byte i and fills every nth byte, n being the number of components.
    for (const CJpegComponent& component : components)
        component.writer.Upsample(bandRow, pixels++, width, static_cast<uint32_t>(components.size()));
}

bool CJpegFrame::OutputRow(uint32_t bandRow, JpegOutput& output)
{
    const MutableByteSpan room = output.buffer.subspan(output.used);
    const auto count = static_cast<uint32_t>(std::min<size_t>(room.size(), m_rowBytes - m_bytesDone));
    if (count == 0)
        return false;
    // A row that fits is composed in place. Otherwise it goes to m_row once, and later calls copy
    // the remainder from there.
    if (m_bytesDone == 0)
        ComposeRow(bandRow, count == m_rowBytes ? room.data() : m_row.Data());
    if (count != m_rowBytes)
        std::copy_n(m_row.Data() + m_bytesDone, count, room.data());
    output.used += count;
    // With rows of 300 bytes and room for 200, the first call stops at 200. The next copies 100,
    // wraps to 0 and reports the row as done.
    m_bytesDone = (m_bytesDone + count) % m_rowBytes;
    return m_bytesDone == 0;
}

void CJpegFrame::TransformBand()
{
    for (CJpegComponent& component : components)
    {
        for (uint32_t row = 0; row < component.vertical; ++row)
        {
            // The coefficients are stored by the block row in the image, the samples by the row
            // within the band.
            for (uint32_t column = 0; column < component.blocksPerRow; ++column)
                component.writer.Store(component.StoredBlock(column, m_band * component.vertical + row), column, row);
        }
    }
}

} // namespace jpeg
