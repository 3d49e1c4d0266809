// What both users of OpenJPEG's decoder share. Exhausted memory arrives as std::bad_alloc; see heap.h.
#pragma once

#include "codecs/jpeg2000/memory_source.h"
#include "codecs/library_heap.h"
#include "foundation/memory/array.h"
#include "foundation/memory/owned.h"

#include <openjpeg.h>

#include <optional>

namespace openjpeg
{

inline constexpr size_t kStreamBufferSize = 8192;

enum class Tolerance
{
    Strict,
    Resilient, // decodes what there is of truncated data
};

// One component after another, each row by row in integers of 1, 2 or 4 bytes as its depth needs.
struct Tile
{
    uint32_t index = 0; // counted row by row
    ByteBuffer samples;
};

// After an operation has failed or thrown, the decoder is only good for being destroyed.
class Decoder : public CMemObject
{
public:
    // Reads the main header. The source must outlive the decoder.
    [[nodiscard]] bool Open(CJpxMemorySource& source, OPJ_CODEC_FORMAT format, Tolerance tolerance);

    // Leaves the samples in Image().
    [[nodiscard]] bool DecodeImage();

    // Leaves the samples of the canvas rows from `top` up to `bottom`, the whole width, in Image(). A codestream of one
    // tile keeps its compressed data for the next area; otherwise the decoder serves one area.
    [[nodiscard]] bool DecodeRows(uint32_t top, uint32_t bottom);

    // The tiles that the main header declares.
    uint32_t TileCount();

    // Instead of DecodeImage: the tiles in the order in which the codestream completes them. Nothing at the end.
    std::optional<Tile> DecodeNextTile();

    opj_image_t& Image() const { return *m_image; }
    const opj_codestream_info_v2_t& QueryCodestream();

private:
    LibraryHeap m_heap;
    opj_stream_t* m_stream = nullptr;
    opj_codec_t* m_codec = nullptr;
    opj_image_t* m_image = nullptr;
    uint32_t m_left = 0; // the canvas's edges, which an area decode moves in Image()
    uint32_t m_right = 0;
};

// What turns a component's samples into unsigned ones.
inline uint32_t UnsignedOffset(const opj_image_comp_t& component)
{
    return component.sgnd ? 1u << (component.prec - 1) : 0;
}

} // namespace openjpeg
