// What a GIF file holds and where, found without decoding any pixel.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/streams/stream.h"
#include "foundation/text/str_buf.h"
#include "imaging/formats/standard/gif/gif_blocks.h"
#include "imaging/geometry.h"

#include <optional>

struct GifControl
{
    GifDisposal disposal{};
    uint16_t delay = 0; // hundredths of a second
    std::optional<uint8_t> transparentIndex;
};

struct GifImageRecord
{
    Rect area;
    uint8_t flags = 0;
    int64_t dataPosition = 0; // after the descriptor; 0 for the blank image of a file that has none
    GifControl control;

    bool HasLocalTable() const { return (flags & kGifHasTable) != 0; }
    bool IsInterlaced() const { return (flags & kGifInterlaced) != 0; }
};

struct GifStructure
{
    uint32_t width = 0; // as far as the images reach, whatever the logical screen says
    uint32_t height = 0;
    uint8_t flags = 0;
    uint8_t backgroundIndex = 0;
    bool spaceAsZero = false;
    int64_t globalTablePosition = 0; // 0 for none
    CArray<GifImageRecord> images;
    CStrBufW comment;

    uint8_t TableFlagsOf(const GifImageRecord& image) const { return image.HasLocalTable() ? image.flags : flags; }
};

// Reads the signature at the stream's position.
bool Gif_CheckSignature(CStream& stream);

// Reads on from the end of the signature. Damage after the first image only ends the search for more.
ResultCode Gif_ReadStructure(CStream& stream, GifStructure& file);
