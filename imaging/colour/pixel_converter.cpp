/*
 * Converts rows by one of two paths, which PixelConverter_Begin chooses: a direct row converter
 * where the two formats have one, otherwise an index mapper. Prepare lets the mapper do its passes
 * and sets up the source row, and each ConvertRow then takes the next row from the top. The two
 * pages are kept by pointer, so they must outlive the conversion.
 */
#include "imaging/colour/pixel_converter.h"

#include "imaging/pixels/channels.h"
#include "imaging/pixels/mono.h"

// True tells PixelConverter_Begin to drop the record from the list, so a record must be reported
// as taken only when its effect is carried out here.
bool CPixelConverter::Options::Take(const PageOp& op, bool toTrueColour)
{
    switch (op.code)
    {
    case PageOpCode::Dither:
        dither = op.value != 0;
        return true;
    case PageOpCode::PaletteMode:
        mode = PaletteMode{op.value};
        return true;
    case PageOpCode::SwapBlueRed:
        swapBlueRed |= toTrueColour;
        return toTrueColour;
    case PageOpCode::Gamma:
        if (toTrueColour)
            gamma = op.gamma;
        return toTrueColour;
    default:
        return false;
    }
}

ResultCode CPixelConverter::PixelConverter_Begin(const PageInfo& source, PageInfo& destination, PageOpList* options,
                                                 PaletteMode mode, bool dither)
{
    PixelConverter_Reset();
    m_options = {.mode = mode, .dither = dither};
    // Runs from the back, so that removing a record does not shift those still to be visited. Of
    // two records for the same setting, the one nearer the front is read last and holds.
    for (uint32_t i = options ? options->Count() : 0; i-- > 0;)
    {
        if (m_options.Take((*options)[i], IsTrueColour(destination.format)))
            options->RemoveAt(i);
    }
    if (!IsRaster(source.format) || !IsRaster(destination.format))
        return kImgInvalidPageFormat;

    // Set only after the formats have passed, so that Prepare refuses to run after a Begin that
    // rejected them.
    m_source = &source;
    m_destination = &destination;
    m_convertRow = SelectRowConverter(destination.format, source.format);
    if (m_convertRow)
        return kConvertsDirectly;

    m_mapper = MakeOwned<CIndexMapper>(source, destination, m_options.mode, m_options.dither);
    if (destination.format == PixelFormat::Mono)
        m_indices = CMemBlock(source.Width());
    if (!m_mapper || (destination.format == PixelFormat::Mono && !m_indices))
    {
        PixelConverter_Reset();
        return kImgOutOfMemory;
    }
    constexpr ResultCode kAnswers[] = {kConvertsDirectly, kConvertsAfterOnePass, kConvertsAfterTwoPasses};
    // The pass count is the index here, so it must stay within 0 to 2.
    return kAnswers[m_mapper->PassCount()];
}

ResultCode CPixelConverter::PixelConverter_Prepare(ProgressRecord& progress)
{
    if (!m_source)
        return kImgInternalError;
    if (m_mapper)
        RETURN_IF_FAILED(m_mapper->Prepare(progress));
    m_destination->SetGrayRampIfGray();
    if (m_options.gamma > 0)
        m_tone = BuildToneCurve({.gamma = m_options.gamma});
    // Comes last, because ConvertRow takes an empty m_sourceRow as the sign that preparing has not
    // succeeded.
    m_sourceRow.emplace(*m_source->frame, LockFlags::Read);
    return kOk;
}

ResultCode CPixelConverter::PixelConverter_ConvertRow(uint8_t* row)
{
    if (!m_sourceRow || m_nextRow >= m_source->Height())
        return kImgInternalError;
    RETURN_IF_FAILED(m_sourceRow->MoveToRow(m_nextRow));
    if (m_mapper)
        ConvertToIndices(m_sourceRow->data, row);
    else
        ConvertToColours(m_sourceRow->data, row);
    // Advanced only after the conversion, since the mapper is given the number of the row it maps.
    ++m_nextRow;
    return m_sourceRow->Unlock();
}

// The frame is filled from its row 0, but the source goes on from m_nextRow, so this must follow
// Prepare with no ConvertRow in between.
ResultCode CPixelConverter::PixelConverter_ConvertAll(CFrameBuffer& frame, ProgressRecord& record)
{
    MovingLock row(frame, LockFlags::Write);
    ScopedProgress progress(record, BoundsOf(frame));
    for (uint32_t y = 0; y < frame.Height(); ++y)
    {
        RETURN_IF_FAILED(row.MoveToRow(y));
        RETURN_IF_FAILED(PixelConverter_ConvertRow(row.data));
        RETURN_IF_FAILED(progress.StepOrAbort());
    }
    return row.Unlock();
}

void CPixelConverter::PixelConverter_Reset()
{
    m_sourceRow.reset();
    m_mapper.reset();
    m_indices.Free();
    m_source = nullptr;
    m_destination = nullptr;
    m_nextRow = 0;
}

void CPixelConverter::ConvertToIndices(const uint8_t* source, uint8_t* row)
{
    // A Mono row is first mapped to one byte a pixel and then packed into bits; an Indexed row is
    // mapped straight into place.
    m_mapper->MapRow(m_nextRow, source, m_indices ? m_indices.Data() : row);
    if (m_indices)
        PackBitRow(m_indices.Data(), row, m_source->Width());
}

void CPixelConverter::ConvertToColours(const uint8_t* source, uint8_t* row) const
{
    const uint32_t width = m_source->Width();
    m_convertRow(row, source, width, 0, &m_source->palette);
    // Gamma and the swap are taken from the options for true-colour destinations only, so other
    // rows are finished here.
    if (!IsTrueColour(m_destination->format))
        return;

    const uint32_t step = BytesPerPixel(m_destination->format);
    if (m_options.swapBlueRed)
        ReorderChannels(row, width, step, PageOpCode::SwapBlueRed);
    if (m_options.gamma > 0)
    {
        // All three channels go through the same curve, so swapping blue and red beforehand does
        // not change the result. Alpha is left alone.
        for (const Channel channel : {Channel::Blue, Channel::Green, Channel::Red})
            ApplyToneCurve(row + ToUnderlying(channel), width, step, m_tone);
    }
}
