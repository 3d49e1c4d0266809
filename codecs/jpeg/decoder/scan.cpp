/*
 * Decodes a scan MCU by MCU, with its whole place kept in members so that it can leave at any
 * block and resume. Prepare matches selectors with components, settles whether coefficients are
 * collected, and only then chooses the procedure, which depends on that. Decode runs one row of
 * MCUs at a time and, unless the frame collects, outputs it as a band. After kJpegRestartDue,
 * Decode gets no further until Restart has been called.
 */
#include "codecs/jpeg/decoder/scan.h"

#include "foundation/checked.h"

namespace jpeg
{
namespace
{

// Null when the selector at `position` of the scan header names no component.
CJpegComponent* FindComponent(CJpegFrame& frame, uint8_t id, size_t position)
{
    // Counts only components that no earlier scan had: once the first of three is scanned,
    // position 0 means the second. Prepare marks components as scanned after all look-ups, so the
    // count does not shift within a scan.
    const bool byPosition = frame.idsRenumbered && !frame.progressive;
    for (CJpegComponent& component : frame.components)
    {
        if (byPosition ? !component.scanned && position-- == 0 : component.id == id)
            return &component;
    }
    return nullptr;
}

} // namespace

ResultCode CJpegScan::Prepare(const CJpegScanSegment& header, CJpegFrame& frame, JpegTables& tables)
{
    *this = {};
    m_frame = &frame;
    m_restartInterval = tables.restartInterval;
    // Without stores the samples of the first scan are not kept for a later one to improve, so
    // that one is left empty. Decode then finds no rows and ends at once.
    const bool alreadyOutput = !frame.CollectsCoefficients() && frame.components.front().scanned;
    if (alreadyOutput)
        return kOk;

    const bool isAcScan = frame.progressive && header.spectralStart != 0;
    Vector<CJpegComponent*> members;
    for (size_t i = 0; i < (isAcScan ? 1u : header.componentCount); ++i)
    {
        const CJpegScanSegment::Selector& selector = header.selectors[i];
        CJpegComponent* component = FindComponent(frame, selector.id, i);
        // A selector that is unknown, repeated, or lacks its table in an AC scan is dropped, and
        // the rest of the scan is still decoded.
        if (!component || std::ranges::count(members, component) != 0 || (isAcScan && !tables.Ac(selector.acTable)))
            continue;
        m_codings[component - frame.components.data()] = {&tables.Dc(selector.dcTable), tables.Ac(selector.acTable)};
        members.push_back(component);
    }
    if (members.empty())
        return kOk;
    // A scan that leaves out components cannot complete a band, and a progressive one gives only
    // part of each coefficient.
    if (frame.progressive || members.size() < frame.components.size())
        RETURN_IF_FAILED(frame.CollectCoefficients());

    // A slot may be defined anew for another component, so each keeps the table of its own scans.
    for (CJpegComponent* component : members)
    {
        component->writer.SetQuantTable(tables.Quant(component->quantTable, component == frame.components.data()));
        component->scanned = true;
    }
    LayOutMcu(members);
    ChooseProcedure(header);
    return kOk;
}

void CJpegScan::LayOutMcu(std::span<CJpegComponent* const> members)
{
    const bool interleaved = members.size() > 1;
    const CJpegComponent& first = *members.front();
    // A component alone in its scan has one block per MCU, and only the blocks that the image
    // touches. For a width of 17 and factors 2 of 2 that is 34 / 16, so 3 columns, where
    // interleaved MCUs would hold 4 blocks across.
    m_columns = interleaved ? m_frame->mcuColumns
                            : DivideRoundingUp(m_frame->width * first.horizontal, kBlockSide * m_frame->maxHorizontal);
    m_rows = interleaved ? m_frame->mcuRows
                         : DivideRoundingUp(m_frame->height * first.vertical, kBlockSide * m_frame->maxVertical);

    for (CJpegComponent* component : members)
    {
        ComponentCoding* coding = &m_codings[component - m_frame->components.data()];
        const uint8_t width = interleaved ? component->horizontal : 1;
        const uint8_t height = interleaved ? component->vertical : 1;
        for (uint8_t row = 0; row < height; ++row)
        {
            for (uint8_t column = 0; column < width; ++column)
                m_blocks.push_back({component, coding, column, row, width, height});
        }
    }
}

template <CJpegScan::Procedure DecodeBlock, bool Collects>
[[gnu::flatten]] ResultCode CJpegScan::DecodeRow(CJpegInput& input)
{
    EntropyDecoder decoder(input, m_entropy);
    for (; m_column < m_columns; ++m_column, ++m_mcusSinceRestart, m_block = 0)
    {
        // Tested before an MCU rather than after one, so no marker is demanded behind the last MCU
        // of the scan.
        if (m_restartInterval != 0 && m_mcusSinceRestart >= m_restartInterval)
            return kJpegRestartDue;
        for (; m_block < m_blocks.size(); ++m_block)
        {
            const BlockPlace& place = m_blocks[m_block];
            const uint32_t column = m_column * place.mcuWidth + place.column;
            Block& block =
                Collects ? place.component->StoredBlock(column, m_row * place.mcuHeight + place.row) : m_workspace;
            // On failure m_column and m_block stay put, and the block keeps the coefficients
            // written so far, so the next call goes on with the same block.
            if (!(decoder.*DecodeBlock)(*place.coding, block))
                return input.Starvation();
            if constexpr (!Collects)
            {
                place.component->writer.Store(block, column, place.row);
                // The workspace serves every block, and coefficients left in it would leak into
                // the next.
                block = {};
            }
        }
    }
    return kCodecOk;
}

void CJpegScan::ChooseProcedure(const CJpegScanSegment& header)
{
    m_entropy.first = header.spectralStart;
    m_entropy.last = header.spectralEnd;
    m_entropy.lowBit = header.lowBit;

    const bool refines = header.previousBit != 0;
    if (!m_frame->CollectsCoefficients())
        m_decodeRow = &CJpegScan::DecodeRow<&EntropyDecoder::Sequential, false>;
    else if (!m_frame->progressive)
        m_decodeRow = &CJpegScan::DecodeRow<&EntropyDecoder::Sequential, true>;
    else if (header.spectralStart == 0)
        m_decodeRow = refines ? &CJpegScan::DecodeRow<&EntropyDecoder::DcRefinement, true>
                              : &CJpegScan::DecodeRow<&EntropyDecoder::DcFirst, true>;
    else
        m_decodeRow = refines ? &CJpegScan::DecodeRow<&EntropyDecoder::AcRefinement, true>
                              : &CJpegScan::DecodeRow<&EntropyDecoder::AcFirst, true>;
}

ResultCode CJpegScan::Decode(CJpegInput& input, JpegOutput* output)
{
    for (; m_row < m_rows; ++m_row, m_column = 0)
    {
        if (const ResultCode result = (this->*m_decodeRow)(input); result != kCodecOk)
            return result;
        // When the output is full, m_column still stands at the end of the row. The next call
        // therefore decodes nothing in DecodeRow and comes straight back to the unfinished band.
        if (!m_frame->CollectsCoefficients() && !m_frame->OutputBand(output))
            return kJpegOutputFull;
    }
    return kCodecOk;
}

void CJpegScan::Restart()
{
    // Bits left before the marker are only padding. The place in the image is kept, since a
    // restart resets the coding and not the walk.
    m_entropy.buffer = {};
    m_entropy.endOfBandRun = 0;
    m_mcusSinceRestart = 0;
    for (ComponentCoding& coding : m_codings)
        coding.prediction = 0;
}

} // namespace jpeg
