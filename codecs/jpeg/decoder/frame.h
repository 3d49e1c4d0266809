// The image that is being decoded: its components, their coefficients, and the way from bands of samples to the
// caller's buffers.
#pragma once

#include "codecs/jpeg/decoder/block_writer.h"
#include "codecs/jpeg/decoder/segments.h"
#include "foundation/memory/containers.h"

namespace jpeg
{

struct JpegOutput
{
    MutableByteSpan buffer;
    uint32_t used = 0;
};

struct CJpegComponent : CJpegFrameSegment::Component
{
    Block& StoredBlock(uint32_t column, uint32_t row) const
    {
        return reinterpret_cast<Block*>(coefficients.Data())[size_t{row} * blocksPerRow + column];
    }

    uint32_t blocksPerRow = 0; // of whole MCUs
    bool scanned = false;
    CMemBlock coefficients;
    CJpegBlockWriter writer;
};

// An image that comes in a single scan is output band by band as it is decoded. Any other is collected in the
// components' coefficient stores, and output at its end.
class CJpegFrame
{
public:
    ResultCode Setup(const CJpegFrameSegment& header, bool isProgressive);

    ResultCode CollectCoefficients();
    bool CollectsCoefficients() const { return m_collects; }

    // Outputs the band that the block writers hold, or drops it when there is no output. False when the output is
    // full: the next call goes on from there.
    [[nodiscard]] bool OutputBand(JpegOutput* output);

    // The same for all bands, from the coefficient stores.
    [[nodiscard]] bool OutputCollectedImage(JpegOutput* output);

    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t maxHorizontal = 1;
    uint32_t maxVertical = 1;
    uint32_t mcuColumns = 0;
    uint32_t mcuRows = 0;
    bool progressive = false;
    bool idsRenumbered = false;
    Vector<CJpegComponent> components;

private:
    void ComposeRow(uint32_t bandRow, uint8_t* pixels) const;
    bool OutputRow(uint32_t bandRow, JpegOutput& output);
    void TransformBand();

    bool m_collects = false;
    bool m_bandTransformed = false;
    uint32_t m_band = 0;
    uint32_t m_rowsDone = 0;  // of the band
    uint32_t m_bytesDone = 0; // of the row
    uint32_t m_rowBytes = 0;
    CMemBlock m_row; // for a row that does not fit the output in one piece
};

} // namespace jpeg
