#include "codecs/jpeg2000/tile_groups.h"

#include "codecs/codec_results.h"
#include "codecs/jpeg2000/syntax.h"
#include "foundation/checked.h"

#include <algorithm>
#include <initializer_list>
#include <span>

using namespace jp2;

namespace
{

constexpr uint16_t kMarkerEoc = 0xFFD9;
constexpr uint16_t kMarkerTlm = 0xFF55;
constexpr uint16_t kMarkerPlm = 0xFF57;
constexpr uint16_t kMarkerPpm = 0xFF60;

constexpr size_t kMarkerBytes = 2;

// Tile-parts number their tiles in 16 bits, and the library refuses a grid of more.
constexpr uint64_t kMostTiles = UINT16_MAX;

// Offsets from the start of the SIZ segment.
constexpr size_t kSizImage = 6;     // Xsiz, Ysiz, XOsiz, YOsiz
constexpr size_t kSizTileGrid = 30; // XTOsiz, YTOsiz, after XTsiz and YTsiz

// Offsets from the start of a SOT segment.
constexpr size_t kSotTile = 4;
constexpr size_t kSotLength = 6;
constexpr size_t kSotBytes = 12;

// The image header box's content: HEIGHT, WIDTH.
constexpr size_t kImageHeaderBytes = 8;

// Stores 32-bit fields one after another, as a marker segment lays them out.
void StoreWords(uint8_t* at, std::initializer_list<uint32_t> words)
{
    for (const uint32_t word : words)
    {
        StoreBe<uint32_t>(at, word);
        at += sizeof(uint32_t);
    }
}

struct Box
{
    uint32_t type;
    size_t start;
    size_t contentStart;
    size_t end;
};

std::optional<Box> NextBox(ByteReader& in, size_t base)
{
    const size_t start = in.Position();
    const BoxHeader header = ReadBoxHeader(in);
    if (Failed(in.Status()) || (!header.runsToEnd && header.length < header.headerLength))
        return std::nullopt;
    // A box that claims more than there is gets what there is, as the library reads it.
    in.Skip(header.runsToEnd ? in.Remaining()
                             : std::min<uint64_t>(header.length - header.headerLength, in.Remaining()));
    return Box{header.type, base + start, base + start + header.headerLength, base + in.Position()};
}

bool Divides(uint32_t step, uint32_t value)
{
    return step != 0 && value % step == 0;
}

} // namespace

std::optional<Jp2TileGroups> Jp2TileGroups::Read(ByteSpan file, bool isCodestream)
{
    Jp2TileGroups groups;
    groups.m_file = file;
    if (isCodestream)
        return groups.ReadCodestream(file) ? std::optional(std::move(groups)) : std::nullopt;

    ByteReader in(file, kCodecInvalidFormat);
    while (const std::optional<Box> box = NextBox(in, 0))
    {
        if (box->type == kHeaderBox)
        {
            ByteReader header(file.subspan(box->contentStart, box->end - box->contentStart), kCodecInvalidFormat);
            while (const std::optional<Box> inner = NextBox(header, box->contentStart))
            {
                if (inner->type == kImageHeaderBox && inner->end - inner->contentStart >= kImageHeaderBytes)
                    groups.m_imageHeader = inner->contentStart;
            }
        }
        else if (box->type == kCodestreamBox)
        {
            groups.m_codestreamBox = box->start;
            const ByteSpan codestream = file.subspan(box->contentStart, box->end - box->contentStart);
            if (groups.m_imageHeader == 0 || !groups.ReadCodestream(codestream))
                return std::nullopt;
            return groups;
        }
    }
    return std::nullopt;
}

bool Jp2TileGroups::ReadCodestream(ByteSpan codestream)
{
    m_codestream = codestream;
    ByteReader in(codestream, kCodecInvalidFormat);
    if (in.Be<uint16_t>() != kMarkerSoc)
        return false;

    // The main header: its segments up to the first tile-part.
    bool haveSiz = false;
    for (;;)
    {
        const size_t start = in.Position();
        const auto marker = in.Be<uint16_t>();
        if (marker == kMarkerSot)
        {
            m_mainHeaderEnd = start;
            break;
        }
        const auto length = in.Be<uint16_t>();
        in.Skip(length - std::min<size_t>(length, sizeof length));
        if (Failed(in.Status()) || length < sizeof length || marker == kMarkerPpm)
            return false;
        if (marker == kMarkerSiz)
        {
            m_siz = start;
            haveSiz = true;
        }
        else if ((marker == kMarkerTlm || marker == kMarkerPlm) && !m_dropped.Append({start, kMarkerBytes + length}))
            return false;
    }
    if (!haveSiz)
        return false;

    ByteReader siz(codestream.subspan(m_siz), kCodecInvalidFormat);
    siz.Skip(kSizImage);
    if (!m_grid.Read(siz) || m_grid.Tiles() > kMostTiles)
        return false;

    // Groups begin and end on tile edges, which must not split a sub-sampled component's samples.
    for (uint32_t component = 0; component < m_grid.components; ++component)
    {
        siz.Skip(1);
        const uint8_t across = siz.Byte();
        const uint8_t down = siz.Byte();
        if (Failed(siz.Status()) || !Divides(across, m_grid.tileWidth) || !Divides(across, m_grid.gridLeft) ||
            !Divides(down, m_grid.tileHeight) || !Divides(down, m_grid.gridTop))
            return false;
    }

    // The tile-parts, as far as the data goes.
    const uint64_t tiles = m_grid.Tiles();
    size_t at = m_mainHeaderEnd;
    while (at + kSotBytes <= codestream.size() && LoadBe<uint16_t>(&codestream[at]) == kMarkerSot)
    {
        const uint32_t tile = LoadBe<uint16_t>(&codestream[at + kSotTile]);
        const uint32_t length = LoadBe<uint32_t>(&codestream[at + kSotLength]);
        const size_t rest = codestream.size() - at;
        const bool last = length == 0 || length >= rest;
        if (tile >= tiles || (length != 0 && length < kSotBytes))
            return false;
        size_t taken = last ? rest : length;
        if (length == 0 && taken >= kMarkerBytes &&
            LoadBe<uint16_t>(&codestream[at + taken - kMarkerBytes]) == kMarkerEoc)
            taken -= kMarkerBytes;
        if (!m_parts.Append({at, taken, tile}))
            return false;
        at += taken;
        if (last)
            break;
    }
    // What follows the tile-parts (their end, or the cut start of one more) ends every group's file, so that the
    // library answers each as it answers the whole.
    if (m_parts.IsEmpty())
        return false;
    m_end = at;

    // In the order of the tiles, so that a group finds its own; each tile keeps the order of its parts.
    std::ranges::stable_sort(m_parts.Span(), {}, &TilePart::tile);
    const std::span<const TilePart> parts = m_parts.Span();
    for (size_t i = 0; i < parts.size(); ++i)
        m_tilesWithData += i == 0 || parts[i].tile != parts[i - 1].tile;
    return true;
}

std::span<const Jp2TileGroups::TilePart> Jp2TileGroups::PartsInRow(uint32_t row, const TileRange& tiles) const
{
    const std::span<const TilePart> parts = m_parts.Span();
    const uint32_t first = row * m_grid.across + tiles.left;
    const uint32_t last = row * m_grid.across + tiles.right;
    const auto begin = std::ranges::lower_bound(parts, first, {}, &TilePart::tile);
    const auto end = std::ranges::lower_bound(begin, parts.end(), last, {}, &TilePart::tile);
    return {begin, end};
}

CanvasRect Jp2TileGroups::Area(const TileRange& tiles) const
{
    const auto edge = [](uint32_t grid, uint32_t size, uint32_t index, uint32_t first, uint32_t last) {
        return static_cast<uint32_t>(std::clamp<uint64_t>(grid + uint64_t{size} * index, first, last));
    };
    return {edge(m_grid.gridLeft, m_grid.tileWidth, tiles.left, m_grid.imageLeft, m_grid.imageRight),
            edge(m_grid.gridTop, m_grid.tileHeight, tiles.top, m_grid.imageTop, m_grid.imageBottom),
            edge(m_grid.gridLeft, m_grid.tileWidth, tiles.right, m_grid.imageLeft, m_grid.imageRight),
            edge(m_grid.gridTop, m_grid.tileHeight, tiles.bottom, m_grid.imageTop, m_grid.imageBottom)};
}

bool Jp2TileGroups::HasData(const TileRange& tiles) const
{
    for (uint32_t row = tiles.top; row < tiles.bottom; ++row)
    {
        if (!PartsInRow(row, tiles).empty())
            return true;
    }
    return false;
}

bool Jp2TileGroups::Compose(const TileRange& tiles, ByteBuffer& file) const
{
    file.Clear();
    const ByteSpan codestream = m_codestream;
    const bool isCodestream = codestream.data() == m_file.data();

    // A JP2 file keeps its boxes up to the codestream, with the image header's size made the group's; the codestream
    // box's header is written once the codestream's length is known.
    const CanvasRect area = Area(tiles);
    size_t boxStart = 0;
    constexpr size_t kBoxHeaderBytes = 8;
    if (!isCodestream)
    {
        if (!file.AppendRange(m_file.first(m_codestreamBox)) || !file.Resize(m_codestreamBox + kBoxHeaderBytes))
            return false;
        StoreBe<uint32_t>(&file[m_imageHeader], area.bottom - area.top);
        StoreBe<uint32_t>(&file[m_imageHeader + sizeof(uint32_t)], area.right - area.left);
        boxStart = m_codestreamBox;
    }
    const size_t codestreamStart = file.Count();

    // The main header without the segments that describe the whole file's tile-parts, and with an image and a tile
    // grid that start at the group's first tile, so that each tile keeps its place on the canvas.
    size_t copied = 0;
    for (const Piece& dropped : m_dropped.Span())
    {
        if (!file.AppendRange(codestream.subspan(copied, dropped.offset - copied)))
            return false;
        copied = dropped.offset + dropped.length;
    }
    if (!file.AppendRange(codestream.subspan(copied, m_mainHeaderEnd - copied)))
        return false;
    size_t siz = codestreamStart + m_siz;
    for (const Piece& dropped : m_dropped.Span())
        siz -= dropped.offset < m_siz ? dropped.length : 0;
    uint8_t* const fields = &file[siz];
    StoreWords(fields + kSizImage, {area.right, area.bottom, area.left, area.top});
    StoreWords(fields + kSizTileGrid,
               {m_grid.gridLeft + m_grid.tileWidth * tiles.left, m_grid.gridTop + m_grid.tileHeight * tiles.top});

    // The group's tile-parts tile by tile, each tile's in their order, numbered within the group.
    const uint32_t across = tiles.right - tiles.left;
    for (uint32_t row = tiles.top; row < tiles.bottom; ++row)
    {
        for (const TilePart& part : PartsInRow(row, tiles))
        {
            const size_t start = file.Count();
            if (!file.AppendRange(codestream.subspan(part.offset, part.length)))
                return false;
            const uint32_t place = (row - tiles.top) * across + part.tile % m_grid.across - tiles.left;
            StoreBe<uint16_t>(&file[start + kSotTile], static_cast<uint16_t>(place));
        }
    }
    if (!file.AppendRange(codestream.subspan(m_end)))
        return false;

    if (!isCodestream)
    {
        const uint64_t length = file.Count() - boxStart;
        if (length > UINT32_MAX)
            return false;
        StoreBe<uint32_t>(&file[boxStart], static_cast<uint32_t>(length));
        StoreBe<uint32_t>(&file[boxStart + sizeof(uint32_t)], kCodestreamBox);
    }
    return true;
}
