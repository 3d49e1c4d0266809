// One scan: walks its MCUs in the order of T.81 A.2, and can stop and go on anywhere.
#pragma once

#include "codecs/jpeg/decoder/entropy.h"
#include "codecs/jpeg/decoder/frame.h"
#include "codecs/jpeg/decoder/tables.h"

namespace jpeg
{

class CJpegScan
{
public:
    // The frame and the tables must stay as they are until the scan is over.
    ResultCode Prepare(const CJpegScanSegment& header, CJpegFrame& frame, JpegTables& tables);

    // True when the scan can add nothing to the image.
    bool IsEmpty() const { return m_blocks.empty(); }

    // Answers kCodecOk at the end of the scan, else why it had to stop.
    ResultCode Decode(CJpegInput& input, JpegOutput* output);

    // A restart marker has been consumed.
    void Restart();

private:
    using Procedure = bool (EntropyDecoder::*)(ComponentCoding&, Block&);

    // One block of an MCU.
    struct BlockPlace
    {
        CJpegComponent* component;
        ComponentCoding* coding;
        uint8_t column;
        uint8_t row;
        uint8_t mcuWidth; // in blocks of this component
        uint8_t mcuHeight;
    };

    void LayOutMcu(std::span<CJpegComponent* const> members);
    void ChooseProcedure(const CJpegScanSegment& header);

    // Decodes up to the end of the row of MCUs.
    template <Procedure DecodeBlock, bool Collects>
    ResultCode DecodeRow(CJpegInput& input);

    CJpegFrame* m_frame = nullptr;
    std::array<ComponentCoding, kMaxComponents> m_codings; // in the order of the frame's components
    Vector<BlockPlace> m_blocks;
    ResultCode (CJpegScan::*m_decodeRow)(CJpegInput&) = nullptr;
    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
    uint32_t m_restartInterval = 0;

    uint32_t m_column = 0;
    uint32_t m_row = 0;
    uint32_t m_block = 0;
    uint32_t m_mcusSinceRestart = 0;
    EntropyState m_entropy;
    Block m_workspace{};
};

} // namespace jpeg
