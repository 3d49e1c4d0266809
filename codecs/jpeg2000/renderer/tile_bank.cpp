/*
 * Joins the lines of neighbouring tiles into component lines and spreads those over the image's
 * columns and rows for each channel. The channels are named first, then tiles are added, then
 * MakeTileBankCurrent sizes and places the lines, and after that RenderRow goes down one image row
 * a call. A component pulls a line from the engines when its countdown runs out, and channels are
 * refilled just on those rows. All line memory comes from one pool that outlives the bank.
 */
#include "codecs/jpeg2000/renderer/tile_bank.h"

#include "foundation/checked.h"

#include <utility>

namespace jpx
{
namespace
{

constexpr uint32_t kLineAlignment = 16;

SampleForm OwnFormFor(const ComponentInfo& info)
{
    return Is16Bit(info.Form()) ? SampleForm::Fixed16 : SampleForm::Fixed32;
}

uint64_t PoolBytes(const Line& line)
{
    return RoundUp(uint64_t{Is16Bit(line.form) ? 2u : 4u} * line.width, kLineAlignment);
}

// How many image places, from `start` on, a component's first sample covers. Each sample is centred on its place.
int32_t FirstRun(int32_t firstSample, int32_t step, int32_t start)
{
    // The run ends where the next sample's places begin. With step 4, sample 3 sits on place 12
    // and sample 4 takes over at 15, so from place 10 on the run is 4 * 4 - 1 - 10 = 5.
    return static_cast<int32_t>((int64_t{firstSample} + 1) * step - (step - 1) / 2 - start);
}

} // namespace

void CJp2TileBank::Reset(Codestream* codestream)
{
    CloseTileBank();
    m_codestream = codestream;
    m_components.clear();
    m_channels.clear();
}

void CJp2TileBank::AddChannel(uint32_t sourceComponent)
{
    if (sourceComponent >= m_codestream->Components().size())
        throw KitError::BadData;
    auto component = std::ranges::find(m_components, sourceComponent, &Component::index);
    if (component == m_components.end())
        component = m_components.insert(component, {sourceComponent, m_codestream->Components()[sourceComponent]});
    ++component->directUsers;
    // An index is kept, since a pointer would dangle when m_components grows.
    m_channels.push_back({static_cast<uint32_t>(component - m_components.begin())});
}

void CJp2TileBank::AddTile(TileIndex tile)
{
    const Rect rect = m_codestream->TileRect(tile);
    // This has to be asked before the engine is added. The first tile sets the rows for the whole
    // bank, and later ones extend it to the right.
    if (!HasTiles())
        m_render = rect;
    m_render.right = rect.right;
    m_engines.emplace_back(*m_codestream, tile);
}

void CJp2TileBank::MakeTileBankCurrent()
{
    for (Component& component : m_components)
        PrepareComponent(component);
    for (Channel& channel : m_channels)
        channel.own = {OwnFormFor(m_components[channel.component].info), m_render.right - m_render.left};
    AllocateLines();
}

void CJp2TileBank::PrepareComponent(Component& component) const
{
    const ComponentInfo& info = component.info;
    const Rect area = info.SamplesIn(m_render);
    component.rowsLeft = area.bottom - area.top;
    // A single tile's lines can be read where the engine keeps them. Several have to be joined,
    // and a component without rows here needs a line of zeros to show.
    const bool needsOwnLine = m_engines.size() > 1 || component.rowsLeft == 0;
    component.own = {OwnFormFor(info), needsOwnLine ? area.right - area.left : 0};
    // A joined line is already in fixed point, so a channel can point straight at it, whereas a
    // line read in place may still need converting.
    component.direct = component.directUsers == 1 && info.columnStep == 1 && needsOwnLine;
    component.phase = FirstRun(area.left, info.columnStep, m_render.left);
    component.countdown = FirstRun(area.top, info.rowStep, m_render.top);
    component.started = false;
}

// All lines of a bank live in one block.
void CJp2TileBank::AllocateLines()
{
    const auto forEachLine = [this](auto visit) {
        for (Component& component : m_components)
            visit(component.own);
        for (Channel& channel : m_channels)
            visit(channel.own);
    };

    uint64_t size = kLineAlignment;
    forEachLine([&](const Line& line) { size += PoolBytes(line); });
    if (size > m_poolSize)
    {
        m_pool = CMemBlock(size);
        // After a failed allocation the size is zero, so a later bank tries again.
        m_poolSize = m_pool ? size : 0;
        if (!m_pool)
            throw std::bad_alloc();
    }

    // This skips to the next multiple of 16, at most 15 bytes on, which the extra kLineAlignment
    // in `size` pays for.
    uint8_t* next = m_pool.Data() + -reinterpret_cast<uintptr_t>(m_pool.Data()) % kLineAlignment;
    forEachLine([&](Line& line) {
        // PullLine takes the null pointer as the sign to read in place.
        line.samples = line.width != 0 ? next : nullptr;
        next += PoolBytes(line);
    });
}

void CJp2TileBank::RenderRow(int32_t left, int32_t right)
{
    for (Component& component : m_components)
        AdvanceComponent(component);
    // A channel that keeps its line also keeps its columns, so `left` and `right` must stay the
    // same for all rows of a bank.
    for (Channel& channel : m_channels)
    {
        // The others keep their line, which repeats it downwards.
        if (const Component& component = m_components[channel.component]; component.hasNewLine)
            FillChannel(channel, component, left - m_render.left, right - left);
    }
    ++m_render.top;
}

void CJp2TileBank::AdvanceComponent(Component& component)
{
    component.hasNewLine = !std::exchange(component.started, true);
    // With a row step of 2 and a first run of 2, the countdown leaves the rows at 1, 0, 1, 0, so a
    // line is pulled on every other row. Once no rows are left, the last line stays.
    if (component.rowsLeft > 0 && component.countdown <= 0)
    {
        component.countdown += component.info.rowStep;
        component.hasNewLine = true;
    }
    --component.countdown;
    if (!component.hasNewLine)
        return;

    component.line = component.own;
    if (component.rowsLeft > 0)
        PullLine(component);
    else
        std::fill_n(component.own.As<uint8_t>(), PoolBytes(component.own), 0);
}

void CJp2TileBank::PullLine(Component& component)
{
    int32_t filled = 0;
    for (TileEngine& engine : m_engines)
    {
        // Each engine gives one line per pull, which keeps the tiles level. Pieces 128 and 100
        // wide land at columns 0 and 128.
        const Line piece = engine.Pull(component.index);
        if (component.own.samples)
            ConvertLine(piece, component.info.bitDepth, component.own, filled);
        else
            component.line = piece;
        filled += piece.width;
    }
    --component.rowsLeft;
}

void CJp2TileBank::FillChannel(Channel& channel, const Component& component, int32_t columnOffset, int32_t columns)
{
    const Expansion expansion{component.info.columnStep, component.phase};
    const bool linesUp = expansion.factor == 1 && columnOffset == 0 && columns <= component.line.width;
    if (linesUp && component.direct)
    {
        channel.current = component.line;
        return;
    }

    // Sample 0 of the channel's line is the column `left`, not the bank's first one.
    channel.current = {channel.own.form, columns, channel.own.samples};
    if (component.line.form == SampleForm::Fixed32)
        ExpandLine32(component.line, expansion, channel.current, columnOffset);
    else if (linesUp)
        ConvertLine({component.line.form, columns, component.line.samples}, component.info.bitDepth, channel.current,
                    0);
    else
        ConvertExpandLine(component.line, expansion, component.info.bitDepth, channel.current, columnOffset);
}

} // namespace jpx
