/*
 * Renders a region by opening a run of tiles from one tile row at a time and copying its rows out
 * within a pixel budget. Start checks the request and sets the tile cursor, each Process call goes
 * on with the open bank or opens the next one, and Finish drops the bank and reports errors. The
 * bank's rectangle loses its top row with each row rendered, while `incomplete` moves on once rows
 * are finished up to its right edge, so the caller has to pass it back unchanged.
 */
#include "codecs/jpeg2000/renderer/region_renderer.h"

#include <utility>

namespace jpx
{
namespace
{

void TransferRow(const Line& line, int32_t count, const ChannelBuffers<uint8_t>& buffers, uint8_t* target)
{
    TransferTo8(line, count, buffers.precision, target, buffers.pixelGap);
}

void TransferRow(const Line& line, int32_t count, const ChannelBuffers<uint16_t>& buffers, uint16_t* target)
{
    TransferTo16(line, count, buffers.precision, target, buffers.pixelGap);
}

// Writes the row that the bank has just rendered.
template <typename Sample>
void OutputRow(const CJp2TileBank& bank, const Rect& row, const ChannelBuffers<Sample>& buffers)
{
    // Both gaps are applied in pixels first and scaled to samples last. With origin (10, 20), a
    // row gap of 640 and a pixel gap of 4, pixel (15, 22) is 2 * 640 + 5 = 1285, hence sample
    // 5140.
    const int64_t pixel = int64_t{row.top - buffers.originY} * buffers.rowGap + (row.left - buffers.originX);
    for (uint32_t channel = 0; channel < std::min<size_t>(bank.ChannelCount(), buffers.channels.size()); ++channel)
    {
        if (Sample* start = buffers.channels[channel])
            TransferRow(bank.ChannelLine(channel), row.right - row.left, buffers, start + pixel * buffers.pixelGap);
    }
}

} // namespace

bool CJp2RegionRenderer::Start(Codestream& codestream, const CJp2ChannelMapping& mapping, const Rect& region)
{
    // This is thrown outside the try block, so the region in progress keeps its state.
    if (m_bank.HasTiles())
        throw KitError::RendererBusy;
    m_codestream = &codestream;
    m_failed = false;
    try
    {
        if (mapping.sourceComponents.empty())
            throw KitError::NoChannels;
        if (mapping.colourChannels > mapping.sourceComponents.size())
            throw KitError::TooManyColourChannels;
        if (Intersection(region, codestream.ImageRect()) != region)
            throw KitError::RegionOutsideImage;
        m_bank.Reset(&codestream);
        for (const uint32_t component : mapping.sourceComponents)
            m_bank.AddChannel(component);
    }
    catch (KitError)
    {
        Finish();
        return false;
    }
    m_validTiles = codestream.ValidTiles(region);
    m_nextTile = {m_validTiles.left, m_validTiles.top};
    return true;
}

bool CJp2RegionRenderer::Process8(const ChannelBuffers<uint8_t>& buffers, int32_t suggestedIncrement, Rect& incomplete,
                                  Rect& rendered)
{
    return Process(buffers, suggestedIncrement, incomplete, rendered);
}

bool CJp2RegionRenderer::Process16(const ChannelBuffers<uint16_t>& buffers, int32_t suggestedIncrement,
                                   Rect& incomplete, Rect& rendered)
{
    return Process(buffers, suggestedIncrement, incomplete, rendered);
}

bool CJp2RegionRenderer::Finish()
{
    m_bank.Reset(nullptr);
    m_codestream = nullptr;
    return !std::exchange(m_failed, false);
}

template <typename Sample>
bool CJp2RegionRenderer::Process(const ChannelBuffers<Sample>& buffers, int32_t suggestedIncrement, Rect& incomplete,
                                 Rect& rendered)
{
    rendered = {};
    if (!m_codestream || m_failed || IsEmpty(incomplete))
        return false;
    if (!m_bank.HasTiles() && m_nextTile.row >= m_validTiles.bottom)
    {
        // Rows that are left over here have no tiles, and count as done.
        incomplete.top = incomplete.bottom;
        return false;
    }

    try
    {
        // The bank stays empty when no remaining tile of the row meets `incomplete`. The call then
        // returns true with `rendered` empty, and the next one tries the following tile row.
        if (!m_bank.HasTiles())
            StartTileBank(suggestedIncrement, incomplete);
        if (m_bank.HasTiles())
            RenderRows(buffers, suggestedIncrement, incomplete, rendered);
    }
    catch (KitError)
    {
        m_failed = true;
    }
    return !m_failed;
}

template <typename Sample>
void CJp2RegionRenderer::RenderRows(const ChannelBuffers<Sample>& buffers, int32_t suggestedIncrement, Rect& incomplete,
                                    Rect& rendered)
{
    const Rect& render = m_bank.RenderRect();
    const bool completesRows = render.right >= incomplete.right;
    // A bank that ends short of the right edge may move the top only while it is fresh. Later its
    // own top has advanced, and the banks to its right still need those rows.
    if (completesRows || (m_bankIsFresh && render.left <= incomplete.left))
        incomplete.top = std::clamp(render.top, incomplete.top, incomplete.bottom);
    m_bankIsFresh = false;

    Rect local = Intersection(render, incomplete);
    if (!IsEmpty(local))
        rendered = {local.left, local.top, local.right, local.top};
    // A budget of zero still renders a row, so a call makes progress: 1000 pixels over a bank 256
    // wide give 3, and thus four rows.
    for (int32_t budget = std::max(suggestedIncrement, 0) / (render.right - render.left);
         budget >= 0 && !IsEmpty(local); --budget)
    {
        // A region may start below the top of its tiles.
        const bool wanted = render.top == local.top;
        // This moves `render.top`, since `render` refers to the bank's rectangle, so `wanted` has
        // to be settled before.
        m_bank.RenderRow(local.left, local.right);
        if (!wanted)
            continue;
        OutputRow(m_bank, local, buffers);
        rendered.bottom = ++local.top;
        if (completesRows)
            incomplete.top = local.top;
    }
    if (IsEmpty(local))
        m_bank.CloseTileBank();
}

void CJp2RegionRenderer::StartTileBank(int32_t suggestedIncrement, const Rect& incomplete)
{
    const int64_t increment = std::max(suggestedIncrement, 1);
    // For an increment of 100000 and tiles of 256 x 256, the budget falls from 150000 to 84464,
    // 18928 and -46608, which opens three tiles.
    for (int64_t budget = increment + increment / 2; budget > 0 && m_nextTile.column < m_validTiles.right;
         ++m_nextTile.column)
    {
        const Rect tile = m_codestream->TileRect(m_nextTile);
        if (IsEmpty(Intersection(tile, incomplete)))
            continue;
        m_bank.AddTile(m_nextTile);
        budget -= int64_t{RectWidth(tile)} * RectHeight(tile);
    }
    if (m_nextTile.column == m_validTiles.right)
        m_nextTile = {m_validTiles.left, m_nextTile.row + 1};

    m_bankIsFresh = true;
    if (m_bank.HasTiles())
        m_bank.MakeTileBankCurrent();
}

} // namespace jpx
