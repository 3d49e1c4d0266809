// The chunks that say which colours a PNG image's samples stand for: palette, transparency and background.
#pragma once

#include "imaging/formats/standard/png/chunk_stream.h"
#include "imaging/formats/standard/png/png_header.h"
#include "imaging/page_info.h"

// A chunk that is too short for its colour type, or has no meaning for it, is left to be skipped.
class PngColours
{
public:
    ResultCode Png_ReadPLTE(PngChunkStream& chunks, const PngHeader& header);
    ResultCode ReadTrns(PngChunkStream& chunks, const PngHeader& header);
    ResultCode ReadBkgd(PngChunkStream& chunks, const PngHeader& header);

    bool HasPalette() const { return m_paletteCount != 0; }
    bool HasPaletteAlpha() const { return m_alphaCount != 0; }

    // The Bgra32 pixel of each index.
    Palette PaletteWithAlpha() const;

    // Gives a page whose format is set its palette, its transparent colour and its background.
    void CopyTo(PageInfo& info, const PngHeader& header) const;

private:
    Palette m_palette{};
    uint32_t m_paletteCount = 0;
    std::array<uint8_t, kPaletteSize> m_alphas{};
    uint32_t m_alphaCount = 0;
    Colour m_transparent = kNoColour;
    Colour m_background = kNoColour;
};
