// A JPEG 2000 codestream as a grid of tiles, each of which an engine delivers line by line. Damaged data is tolerated
// as far as OpenJPEG can; where it cannot, KitError is thrown. Rectangles lie on the image's canvas.
#pragma once

#include "codecs/jpeg2000/kit/error.h"
#include "codecs/jpeg2000/kit/line.h"
#include "codecs/jpeg2000/memory_source.h"
#include "foundation/memory/array.h"
#include "foundation/memory/containers.h"
#include "foundation/memory/owned.h"
#include "foundation/rect.h"

namespace openjpeg
{
class Decoder;
}

namespace jpx
{

struct ComponentInfo
{
    int32_t bitDepth;
    bool isSigned;
    int32_t columnStep; // the sub-sampling
    int32_t rowStep;

    SampleForm Form() const { return bitDepth <= kFixed16FractionBits ? SampleForm::Integer16 : SampleForm::Integer32; }

    // The samples that fall into a part of the canvas.
    Rect SamplesIn(const Rect& area) const;
};

struct TileIndex
{
    int32_t column = 0;
    int32_t row = 0;
};

class Codestream : public CMemObject
{
public:
    // Reads the main header. The data must outlive the codestream.
    explicit Codestream(ByteSpan data);
    ~Codestream();

    std::span<const ComponentInfo> Components() const { return m_components; }
    const Rect& ImageRect() const { return m_image; }
    Rect TileRect(TileIndex tile) const;

    // The indexes of the tiles that touch a region of the image.
    Rect ValidTiles(const Rect& region) const;

private:
    friend class TileEngine;

    struct TileSlot
    {
        ByteBuffer samples; // of a tile that was decoded before it was asked for
        bool taken = false;
    };

    void OpenDecoder();
    ByteBuffer TakeTile(TileIndex tile);

    CJpxMemorySource m_source;
    Owned<openjpeg::Decoder> m_decoder; // null when it has given all that it can
    Vector<TileSlot> m_tiles;
    Vector<ComponentInfo> m_components;
    Rect m_image;
    int64_t m_gridLeft = 0;
    int64_t m_gridTop = 0;
    int64_t m_tileWidth = 0;
    int64_t m_tileHeight = 0;
    uint32_t m_tilesAcross = 0;
};

// An open tile. It is decoded when its first line is pulled, and must not outlive its codestream.
class TileEngine
{
public:
    TileEngine(Codestream& codestream, TileIndex tile) : m_codestream(&codestream), m_tile(tile) {}

    // The component's next row, in the form that ComponentInfo names; valid until that component is pulled again. Its
    // width is 0 when the component has no more rows here, or no columns.
    Line Pull(uint32_t component);

private:
    struct Plane
    {
        const uint8_t* next;
        int32_t width;
        int32_t rowsLeft;
        Vector<int32_t> line;
    };

    void Load();

    Codestream* m_codestream;
    TileIndex m_tile;
    ByteBuffer m_samples;
    Vector<Plane> m_planes;
};

} // namespace jpx
