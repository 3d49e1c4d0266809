/*
 * Lets tiles be taken in any order from a decoder that only moves forward, and serves them as rows
 * of samples centred on 0. The Codestream constructor opens the decoder and copies the geometry
 * out of it. A TileEngine fetches its tile through TakeTile() on the first Pull() and then
 * converts one row of one component at a time. All engines of a codestream share its decoder and
 * its tile slots, so taking a tile for a second time restarts decoding for all of them.
 */
#include "codecs/jpeg2000/kit/codestream.h"

#include "codecs/codec_results.h"
#include "codecs/jpeg2000/openjpeg/library.h"
#include "foundation/byte_reader.h"
#include "foundation/checked.h"

#include <utility>

namespace jpx
{
namespace
{

// Gives 1, 2 or 4 bytes: 12 bits take 2, and 20 bits need 3, which become 4. Load() cuts the
// tile's buffer by this size, so it must match the library's layout.
uint32_t StoredBytes(const ComponentInfo& info)
{
    return std::bit_ceil(DivideRoundingUp<uint32_t>(info.bitDepth, 8));
}

// From the library's samples, signed or not, to ones that are centred on 0.
template <typename Stored, typename Sample>
void Centre(const uint8_t* stored, const ComponentInfo& info, const Line& line)
{
    // Adding half the range makes a signed sample's bits those of an unsigned one.
    const uint32_t half = 1u << (info.bitDepth - 1);
    const uint32_t toUnsigned = info.isSigned ? half : 0;
    for (Sample& sample : std::span(line.As<Sample>(), line.width))
    {
        // The cast to Stored drops the carry. A signed 8-bit -3 is stored as 253; adding 128 gives
        // 381, which is cut to 125, and subtracting 128 gives -3 again. An unsigned 200 becomes
        // 72.
        sample = static_cast<Sample>(static_cast<Stored>(LoadLe<Stored>(stored) + toUnsigned) - half);
        stored += sizeof(Stored);
    }
}

using Centring = void (*)(const uint8_t* stored, const ComponentInfo& info, const Line& line);

// The sample type written must agree with ComponentInfo::Form(), by which readers of the line go.
// Two stored bytes therefore split: 9 to 13 bits become int16_t, 14 to 16 bits int32_t.
Centring ChooseCentring(const ComponentInfo& info)
{
    if (StoredBytes(info) == sizeof(uint8_t))
        return Centre<uint8_t, int16_t>;
    if (StoredBytes(info) == sizeof(uint16_t))
        return Is16Bit(info.Form()) ? Centre<uint16_t, int16_t> : Centre<uint16_t, int32_t>;
    return Centre<uint32_t, int32_t>;
}

} // namespace

// Both edges round up, so neighbouring areas neither share nor lose a sample: with a step of 2,
// columns 0 to 5 and 5 to 10 become 0 to 3 and 3 to 5.
Rect ComponentInfo::SamplesIn(const Rect& area) const
{
    return {DivideRoundingUp(area.left, columnStep), DivideRoundingUp(area.top, rowStep),
            DivideRoundingUp(area.right, columnStep), DivideRoundingUp(area.bottom, rowStep)};
}

Codestream::Codestream(ByteSpan data) : m_source(data)
{
    OpenDecoder();
    const opj_image_t& image = m_decoder->Image();
    // The library's corners are unsigned; a larger one would turn negative in a Rect.
    if (image.x1 > INT32_MAX || image.y1 > INT32_MAX)
        throw KitError::BadData;
    m_image = {static_cast<int32_t>(image.x0), static_cast<int32_t>(image.y0), static_cast<int32_t>(image.x1),
               static_cast<int32_t>(image.y1)};
    for (const opj_image_comp_t& component : std::span(image.comps, image.numcomps))
    {
        m_components.push_back({static_cast<int32_t>(component.prec), component.sgnd != 0,
                                static_cast<int32_t>(component.dx), static_cast<int32_t>(component.dy)});
    }

    const opj_codestream_info_v2_t& info = m_decoder->QueryCodestream();
    m_gridLeft = info.tx0;
    m_gridTop = info.ty0;
    m_tileWidth = info.tdx;
    m_tileHeight = info.tdy;
    m_tilesAcross = info.tw;
    m_tiles.resize(info.tw * info.th);
}

Codestream::~Codestream() = default;

// Tiles at the border are cut to the image. With tiles 256 wide from 0 and an image from 10 to
// 600, column 0 covers 10 to 256 and column 2 covers 512 to 600.
Rect Codestream::TileRect(TileIndex tile) const
{
    const auto x = [this](int64_t column) {
        return static_cast<int32_t>(
            std::clamp<int64_t>(m_gridLeft + column * m_tileWidth, m_image.left, m_image.right));
    };
    const auto y = [this](int64_t row) {
        return static_cast<int32_t>(std::clamp<int64_t>(m_gridTop + row * m_tileHeight, m_image.top, m_image.bottom));
    };
    return {x(tile.column), y(tile.row), x(tile.column + 1), y(tile.row + 1)};
}

// The right and bottom indexes are exclusive: with the same tiles, a region from 200 to 600 gives
// columns 0 to 3.
Rect Codestream::ValidTiles(const Rect& region) const
{
    return {static_cast<int32_t>((region.left - m_gridLeft) / m_tileWidth),
            static_cast<int32_t>((region.top - m_gridTop) / m_tileHeight),
            static_cast<int32_t>(DivideRoundingUp(region.right - m_gridLeft, m_tileWidth)),
            static_cast<int32_t>(DivideRoundingUp(region.bottom - m_gridTop, m_tileHeight))};
}

void Codestream::OpenDecoder()
{
    // Frees the old decoder before the new one is built, and leaves none behind if this throws.
    m_decoder.reset();
    Owned<openjpeg::Decoder> decoder = MakeOwned<openjpeg::Decoder>();
    if (!decoder)
        throw std::bad_alloc();
    if (!decoder->Open(m_source, OPJ_CODEC_J2K, openjpeg::Tolerance::Resilient))
        throw KitError::BadData;
    m_decoder = std::move(decoder);
}

ByteBuffer Codestream::TakeTile(TileIndex tile)
{
    TileSlot& slot = m_tiles[tile.row * m_tilesAcross + tile.column];
    // The samples were moved out when the tile was first taken, and the decoder cannot go back.
    // All slots are emptied because the new decoder delivers every tile from the start again.
    if (slot.taken)
    {
        for (TileSlot& other : m_tiles)
            other = {};
        OpenDecoder();
    }
    // Tiles come in the codestream's order. If tile 5 is asked for first and they are stored by
    // number, tiles 0 to 4 are kept in their slots and later handed out without decoding.
    while (slot.samples.IsEmpty())
    {
        // A decoder that fails or throws is dropped.
        Owned<openjpeg::Decoder> decoder = std::move(m_decoder);
        std::optional<openjpeg::Tile> next = decoder ? decoder->DecodeNextTile() : std::nullopt;
        // The decoder is not put back on this path, so later requests fail too, except for tiles
        // already waiting in their slots.
        if (!next || next->index >= m_tiles.size())
            throw KitError::BadData;
        m_tiles[next->index].samples = std::move(next->samples);
        m_decoder = std::move(decoder);
    }
    slot.taken = true;
    return std::move(slot.samples);
}

void TileEngine::Load()
{
    m_samples = m_codestream->TakeTile(m_tile);
    ByteReader in(m_samples.Span(), kCodecCorruptFile);
    Vector<Plane> planes;
    for (const ComponentInfo& info : m_codestream->Components())
    {
        const Rect area = info.SamplesIn(m_codestream->TileRect(m_tile));
        const int32_t width = area.right - area.left;
        const int32_t rows = area.bottom - area.top;
        // The components lie one after another in the buffer, each as a whole plane. A buffer too
        // short for them counts as bad data.
        const ByteSpan samples = in.Bytes(uint64_t{StoredBytes(info)} * width * rows);
        if (Failed(in.Status()))
            throw KitError::BadData;
        // The line has room for 32-bit samples, which also holds the 16-bit forms.
        planes.push_back({samples.data(), width, rows, Vector<int32_t>(rows != 0 ? width : 0)});
    }
    // Set only when all planes are complete, since Pull() takes an empty list to mean that nothing
    // is loaded.
    m_planes = std::move(planes);
}

Line TileEngine::Pull(uint32_t component)
{
    if (m_planes.empty())
        Load();
    const ComponentInfo& info = m_codestream->Components()[component];
    Plane& plane = m_planes[component];
    if (plane.rowsLeft == 0)
        return {info.Form()};

    const Line line{info.Form(), plane.width, plane.line.data()};
    // Each component has its own line and position, so pulling one leaves the others' lines valid.
    ChooseCentring(info)(plane.next, info, line);
    plane.next += size_t{StoredBytes(info)} * plane.width;
    --plane.rowsLeft;
    return line;
}

} // namespace jpx
