// Renders a region of a JPEG 2000 codestream into channel buffers, a bounded number of rows a call. It walks the tiles
// row by row, and keeps only a bank of them open.
#pragma once

#include "codecs/jpeg2000/renderer/tile_bank.h"

namespace jpx
{

struct CJp2ChannelMapping
{
    Vector<uint32_t> sourceComponents; // for each channel
    uint32_t colourChannels = 0;
};

// Where the samples go: unsigned, with `precision` bits.
template <typename Sample>
struct ChannelBuffers
{
    std::span<Sample* const> channels; // each points at the pixel (originX, originY); null skips a channel
    int32_t originX;
    int32_t originY;
    int32_t pixelGap; // in samples
    int32_t rowGap;   // in pixels
    int32_t precision;
};

// The kit's errors are contained; exhausted memory is thrown as std::bad_alloc.
class CJp2RegionRenderer
{
public:
    // False when the mapping is unusable or the region reaches outside the image. The codestream must live until
    // Finish. Throws KitError when a region is still being rendered.
    bool Start(Codestream& codestream, const CJp2ChannelMapping& mapping, const Rect& region);

    // Render about `suggestedIncrement` pixels, which `rendered` then covers. `incomplete` starts as the region, and
    // loses its top rows as they are done. False after an error and when there is nothing left to do.
    bool Process8(const ChannelBuffers<uint8_t>& buffers, int32_t suggestedIncrement, Rect& incomplete, Rect& rendered);
    bool Process16(const ChannelBuffers<uint16_t>& buffers, int32_t suggestedIncrement, Rect& incomplete,
                   Rect& rendered);

    // True when there was no error since Start.
    bool Finish();

private:
    template <typename Sample>
    bool Process(const ChannelBuffers<Sample>& buffers, int32_t suggestedIncrement, Rect& incomplete, Rect& rendered);

    template <typename Sample>
    void RenderRows(const ChannelBuffers<Sample>& buffers, int32_t suggestedIncrement, Rect& incomplete,
                    Rect& rendered);

    void StartTileBank(int32_t suggestedIncrement, const Rect& incomplete);

    Codestream* m_codestream = nullptr;
    CJp2TileBank m_bank;
    bool m_bankIsFresh = false;
    bool m_failed = false;
    Rect m_validTiles;
    TileIndex m_nextTile;
};

} // namespace jpx
