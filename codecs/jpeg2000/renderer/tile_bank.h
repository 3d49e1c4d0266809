// A run of neighbouring tiles that are open together, and gives the rows of all channels on the image's grid.
#pragma once

#include "codecs/jpeg2000/kit/codestream.h"
#include "codecs/jpeg2000/renderer/samples.h"

namespace jpx
{

class CJp2TileBank
{
public:
    // Forgets the channels, and keeps the memory.
    void Reset(Codestream* codestream);

    // Channels that name one component share its lines.
    void AddChannel(uint32_t sourceComponent);
    uint32_t ChannelCount() const { return static_cast<uint32_t>(m_channels.size()); }

    // Each tile is the right-hand neighbour of the one before.
    void AddTile(TileIndex tile);
    bool HasTiles() const { return !m_engines.empty(); }

    // Prepares the lines, once all tiles have been added.
    void MakeTileBankCurrent();
    void CloseTileBank() { m_engines.clear(); }

    // The part of the bank that is still to be rendered.
    const Rect& RenderRect() const { return m_render; }

    // Renders the columns from `left` to `right` of the top row of RenderRect, and takes that row off it.
    void RenderRow(int32_t left, int32_t right);
    const Line& ChannelLine(uint32_t channel) const { return m_channels[channel].current; }

private:
    struct Component
    {
        uint32_t index; // in the codestream
        ComponentInfo info;
        uint32_t directUsers = 0;
        bool direct = false; // `line` needs no more work to serve as a channel's
        bool hasNewLine = false;
        int32_t rowsLeft = 0;
        int32_t countdown = 0; // image rows until the next line is due
        int32_t phase = 0;
        bool started = false;
        Line own; // where the tiles' lines are joined; without samples when the engine's are read in place
        Line line;
    };

    struct Channel
    {
        uint32_t component; // in m_components
        Line own;
        Line current;
    };

    void PrepareComponent(Component& component) const;
    void AllocateLines();
    void AdvanceComponent(Component& component);
    void PullLine(Component& component);
    static void FillChannel(Channel& channel, const Component& component, int32_t columnOffset, int32_t columns);

    Codestream* m_codestream = nullptr;
    Vector<Component> m_components;
    Vector<Channel> m_channels;
    Vector<TileEngine> m_engines;
    Rect m_render;
    CMemBlock m_pool;
    uint64_t m_poolSize = 0;
};

} // namespace jpx
