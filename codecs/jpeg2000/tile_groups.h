// A JPEG 2000 file cut into files of groups of its tiles. OpenJPEG keeps structures for every tile that the main header
// declares from the moment it reads it, so a picture of tens of thousands of tiles is decoded a group at a time: each
// group's file keeps the tiles' places on the canvas, so that its samples are those of the whole picture.
#pragma once

#include "codecs/jpeg2000/syntax.h"
#include "foundation/bytes.h"
#include "foundation/memory/array.h"

#include <optional>
#include <span>

struct TileRange
{
    uint32_t left = 0; // in tiles
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;
};

struct CanvasRect
{
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;
};

class Jp2TileGroups
{
public:
    // Null when the file cannot be cut: it is damaged where the cut needs it, it declares more tiles than tile-parts
    // can number, its packet headers are gathered in the main header, or a group's edge would split the samples of a
    // sub-sampled component. The file must outlive it.
    static std::optional<Jp2TileGroups> Read(ByteSpan file, bool isCodestream);

    uint32_t TilesAcross() const { return m_grid.across; }
    uint32_t TilesDown() const { return m_grid.down; }
    uint32_t Components() const { return m_grid.components; }
    uint32_t TileWidth() const { return m_grid.tileWidth; }
    uint32_t TileHeight() const { return m_grid.tileHeight; }

    // The part of the image that the tiles cover.
    CanvasRect Area(const TileRange& tiles) const;

    // Whether any of the tiles has data.
    bool HasData(const TileRange& tiles) const;

    // Whether every tile of the grid has data.
    bool HasEveryTile() const { return m_tilesWithData == m_grid.Tiles(); }

    // A file of the same kind that holds those tiles alone. False when there is no memory for it.
    [[nodiscard]] bool Compose(const TileRange& tiles, ByteBuffer& file) const;

private:
    struct Piece
    {
        size_t offset; // in the codestream
        size_t length;
    };

    struct TilePart
    {
        size_t offset; // in the codestream
        size_t length;
        uint32_t tile;
    };

    bool ReadCodestream(ByteSpan codestream);

    // The parts of the tiles in one row of the grid, from the range's left to its right.
    std::span<const TilePart> PartsInRow(uint32_t row, const TileRange& tiles) const;

    ByteSpan m_file;
    ByteSpan m_codestream;
    size_t m_codestreamBox = 0; // where the JP2 file's codestream box starts
    size_t m_imageHeader = 0;   // where the JP2 file's image header box holds its height
    size_t m_siz = 0;           // the SIZ segment's place in the codestream
    size_t m_mainHeaderEnd = 0;
    CArray<Piece> m_dropped;  // main header segments that describe the tile-parts of the whole file
    CArray<TilePart> m_parts; // by tile
    size_t m_end = 0;         // of the last tile-part in the codestream
    jp2::TileGrid m_grid;
    uint64_t m_tilesWithData = 0;
};
