#include "codecs/jpeg2000/library_cost.h"

#include "codecs/codec_results.h"
#include "codecs/jpeg2000/syntax.h"
#include "foundation/byte_reader.h"
#include "foundation/checked.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

using namespace jp2;

namespace
{

constexpr uint16_t kMarkerPrefix = 0xFF00;

constexpr uint8_t kOwnPrecincts = 0x01; // in Scod and Scoc
constexpr uint32_t kLargestPrecinctBits = 15;
constexpr uint32_t kLeastBlockBits = 2;
constexpr uint32_t kMostBlockBits = 10;
constexpr uint32_t kManyComponents = 257; // from here on, a COC names its component in two bytes

// The sizes of OpenJPEG 2.5.0's decoding structures, which are made of 32-bit fields and pointers, and what our heap
// adds to each block that it hands out (a header of four words and the alignment).
constexpr uint64_t kWord = 4;
constexpr uint64_t kPointer = sizeof(void*);
constexpr uint64_t kBlockBytes = 4 * kPointer + alignof(std::max_align_t);
constexpr uint64_t kPrecinctBytes = RoundUp(7 * kWord + 3 * kPointer, kPointer);       // opj_tcd_precinct_t
constexpr uint64_t kCodeBlockBytes = RoundUp(13 * kWord + 3 * kPointer, kPointer);     // opj_tcd_cblk_dec_t
constexpr uint64_t kSegmentBytes = 6 * kWord;                                          // opj_tcd_seg_t
constexpr uint64_t kSegmentsPerCodeBlock = 10;                                         // OPJ_J2K_DEFAULT_NB_SEGS
constexpr uint64_t kChunkBytes = RoundUp(kWord + kPointer, kPointer);                  // opj_tcd_seg_data_chunk_t
constexpr uint64_t kTagTreeBytes = RoundUp(3 * kWord, kPointer) + kPointer + kPointer; // opj_tgt_tree_t
constexpr uint64_t kTagNodeBytes = RoundUp(kPointer + 3 * kWord, kPointer);            // opj_tgt_node_t
constexpr uint64_t kBandBytes = RoundUp(8 * kWord + kPointer, kPointer) + kPointer;    // opj_tcd_band_t, padded
constexpr uint64_t kResolutionBytes = 11 * kWord + 3 * kBandBytes;                     // opj_tcd_resolution_t

// A code-block's place in its precinct's array, its own block of segments and its list of data chunks, which the
// library grows from one entry to 2n + 1 as chunks arrive.
uint64_t EachCodeBlockBytes(uint64_t chunks)
{
    uint64_t entries = 1;
    while (entries < chunks)
        entries = 2 * entries + 1;
    return kCodeBlockBytes + kSegmentsPerCodeBlock * kSegmentBytes + kBlockBytes + entries * kChunkBytes + kBlockBytes;
}

// What the library keeps for every tile that the main header declares, and for each of its components: the tile's
// coding parameters and its entry in the codestream index, and each component's coding style with the step sizes of
// every possible band (measured in 2.5.0: 9.7 KB a tile of one component, 11.8 KB of three; COC and QCC segments
// change the parameters in place).
constexpr uint64_t kTileBytes = 9 << 10;
constexpr uint64_t kTileComponentBytes = 1 << 10;

// A header may declare more than any memory holds: its sums and products stop at the largest value.
uint64_t Times(uint64_t a, uint64_t b)
{
    return CheckedProduct<uint64_t>(a, b).value_or(UINT64_MAX);
}

uint64_t Plus(uint64_t a, uint64_t b)
{
    return CheckedSum<uint64_t>(a, b).value_or(UINT64_MAX);
}

int64_t CeilShift(int64_t value, uint32_t bits)
{
    return -((-value) >> bits);
}

int64_t FloorShift(int64_t value, uint32_t bits)
{
    return value >> bits;
}

// Precincts of one band along one axis, as the library lays them: `count` of them from `start` on, each `1 << bits`
// long in band coordinates, cut to the band [first, last) and split into code-blocks of `1 << blockBits`.
struct Axis
{
    int64_t first;
    int64_t last;
    int64_t start;
    uint32_t bits;
    uint32_t blockBits;
    uint64_t count;

    // The code-blocks along this axis in precinct `index`; the library counts even a precinct that the band misses.
    uint64_t BlocksIn(uint64_t index) const
    {
        const int64_t begin = std::max(start + (static_cast<int64_t>(index) << bits), first);
        const int64_t end = std::min(start + (static_cast<int64_t>(index + 1) << bits), last);
        const int64_t blocks = CeilShift(end, blockBits) - FloorShift(begin, blockBits);
        return static_cast<uint64_t>(std::max<int64_t>(blocks, 0));
    }
};

// One axis of a band of the resolution at `level` over the tile component's samples [first, last): the lowest
// resolution has one band, the image itself; each other has three, of half its size, which `high` places on this axis.
Axis BandAxis(int64_t first, int64_t last, uint32_t level, bool lowest, uint32_t precinctBits, uint32_t blockBits,
              int64_t high)
{
    const int64_t start = CeilShift(first, level);
    const int64_t end = CeilShift(last, level);
    const int64_t precinctStart = FloorShift(start, precinctBits) << precinctBits;
    const uint64_t precincts =
        start == end ? 0 : static_cast<uint64_t>(CeilShift(end, precinctBits) - FloorShift(start, precinctBits));
    if (lowest)
        return {start, end, precinctStart, precinctBits, std::min(blockBits, precinctBits), precincts};
    const uint32_t groupBits = std::max(precinctBits, 1u) - 1;
    return {CeilShift(first - (high << level), level + 1),
            CeilShift(last - (high << level), level + 1),
            CeilShift(precinctStart, 1),
            groupBits,
            std::min(blockBits, groupBits),
            precincts};
}

// The precincts of an axis fall into a few kinds: the first two and the last two, and those between, which the band
// covers whole.
struct Run
{
    uint64_t precincts;
    uint64_t blocks; // in each
};

std::array<Run, 5> RunsOf(const Axis& axis)
{
    std::array<Run, 5> runs{};
    const uint64_t count = axis.count;
    const uint64_t ends = std::min<uint64_t>(count, 2);
    for (uint64_t i = 0; i < ends; ++i)
        runs[i] = {1, axis.BlocksIn(i)};
    for (uint64_t i = std::max(ends, count - std::min<uint64_t>(count, 2)); i < count; ++i)
        runs[3 + i - (count - 2)] = {1, axis.BlocksIn(i)};
    if (count > 4)
        runs[2] = {count - 4, axis.BlocksIn(2)};
    return runs;
}

// The nodes of a tag tree over `across` x `down` leaves.
uint64_t TagNodes(uint64_t across, uint64_t down)
{
    uint64_t nodes = 0;
    for (;;)
    {
        nodes += across * down;
        if (across * down <= 1)
            return nodes;
        across = DivideRoundingUp(across, 2);
        down = DivideRoundingUp(down, 2);
    }
}

// A precinct's two tag trees, over its code-blocks.
uint64_t TagTreeBytes(uint64_t across, uint64_t down)
{
    if (across * down == 0)
        return 0;
    return 2 * (kTagTreeBytes + kBlockBytes + TagNodes(across, down) * kTagNodeBytes + kBlockBytes);
}

uint64_t BandBytes(const Axis& across, const Axis& down, uint64_t eachCodeBlockBytes)
{
    uint64_t bytes = Plus(Times(Times(across.count, down.count), kPrecinctBytes), kBlockBytes);
    for (const Run& column : RunsOf(across))
    {
        for (const Run& row : RunsOf(down))
        {
            const uint64_t precincts = column.precincts * row.precincts;
            const uint64_t blocks = column.blocks * row.blocks;
            if (precincts == 0 || blocks == 0)
                continue;
            const uint64_t each =
                Plus(Times(blocks, eachCodeBlockBytes), kBlockBytes + TagTreeBytes(column.blocks, row.blocks));
            bytes = Plus(bytes, Times(precincts, each));
        }
    }
    return bytes;
}

// The segments that tell the tiles' layout.
bool Kept(uint16_t marker)
{
    return marker == kMarkerSiz || marker == kMarkerCod || marker == kMarkerCoc;
}

// Reads the kept segments of a codestream's main header and skips the rest.
class MainHeaderReader
{
public:
    explicit MainHeaderReader(Jp2ByteSource& source) : m_source(source) {}

    [[nodiscard]] bool FindCodestream(bool isCodestream)
    {
        if (!m_source.Seek(0, SeekOrigin::Begin))
            return false;
        if (isCodestream)
            return true;
        for (;;)
        {
            constexpr uint32_t kLongLengthFollows = 1;
            std::array<uint8_t, 16> start{};
            uint32_t count = m_source.ReadFully({start.data(), 8});
            if (count == 8 && LoadBe<uint32_t>(start.data()) == kLongLengthFollows)
                count += m_source.ReadFully({start.data() + 8, 8});
            ByteReader in({start.data(), count}, kCodecInvalidFormat);
            const BoxHeader box = ReadBoxHeader(in);
            if (Failed(in.Status()))
                return false;
            if (box.type == kCodestreamBox)
                return true;
            if (box.runsToEnd || box.length < box.headerLength || box.length - box.headerLength > INT32_MAX ||
                !m_source.Seek(static_cast<int64_t>(box.length - box.headerLength), SeekOrigin::Current))
                return false;
        }
    }

    // The next segment's marker, with the content of a kept one in `content`; false at the source's end.
    [[nodiscard]] bool Next(uint16_t& marker, ByteSpan& content)
    {
        std::array<uint8_t, 4> start{};
        if (m_source.ReadFully({start.data(), 2}) != 2)
            return false;
        marker = LoadBe<uint16_t>(start.data());
        if (marker == kMarkerSot || marker == kMarkerSoc)
            return true;
        if ((marker & kMarkerPrefix) != kMarkerPrefix || m_source.ReadFully({start.data() + 2, 2}) != 2)
            return false;
        const uint16_t length = LoadBe<uint16_t>(start.data() + 2);
        if (length < sizeof length)
            return false;
        const uint32_t rest = length - uint32_t{sizeof length};
        if (!Kept(marker))
            return m_source.Seek(rest, SeekOrigin::Current);
        if (!m_segment.Resize(rest) || m_source.ReadFully(m_segment.Span()) != rest)
            return false;
        content = m_segment.Span();
        return true;
    }

private:
    Jp2ByteSource& m_source;
    ByteBuffer m_segment;
};

} // namespace

std::optional<Jp2MainHeader> Jp2MainHeader::Read(Jp2ByteSource& source, bool isCodestream)
{
    MainHeaderReader reader(source);
    if (!reader.FindCodestream(isCodestream))
        return std::nullopt;
    Jp2MainHeader header;
    uint16_t marker = 0;
    ByteSpan content;
    if (!reader.Next(marker, content) || marker != kMarkerSoc)
        return std::nullopt;
    bool haveSiz = false;
    while (reader.Next(marker, content) && marker != kMarkerSot)
    {
        if (marker == kMarkerSiz)
        {
            if (haveSiz || !header.ReadSiz(content))
                return std::nullopt;
            haveSiz = true;
        }
        else if (marker == kMarkerCod || marker == kMarkerCoc)
        {
            if (!haveSiz)
                return std::nullopt;
            if (!(marker == kMarkerCod ? header.ReadCod(content) : header.ReadCoc(content)))
                return std::nullopt;
        }
    }
    if (!haveSiz)
        return std::nullopt;
    return header;
}

bool Jp2MainHeader::ReadSiz(ByteSpan segment)
{
    ByteReader in(segment, kCodecInvalidFormat);
    in.Skip(sizeof(uint16_t)); // Rsiz
    if (!m_grid.Read(in))
        return false;
    for (uint32_t i = 0; i < m_grid.components; ++i)
    {
        in.Skip(1); // Ssiz
        Component component;
        component.stepAcross = std::max<uint32_t>(in.Byte(), 1);
        component.stepDown = std::max<uint32_t>(in.Byte(), 1);
        if (Failed(in.Status()) || !m_components.Append(component))
            return false;
    }
    return true;
}

namespace
{

// SPcod and SPcoc, from the decomposition levels on.
bool ReadStyle(ByteReader& in, bool precinctsGiven, uint32_t& resolutions, uint32_t& blockWidthBits,
               uint32_t& blockHeightBits, std::span<uint8_t> precinctBits)
{
    constexpr size_t kStyleAndTransform = 2;
    resolutions = std::min<uint32_t>(in.Byte() + 1u, static_cast<uint32_t>(precinctBits.size()));
    blockWidthBits = std::clamp<uint32_t>(in.Byte() + kLeastBlockBits, kLeastBlockBits, kMostBlockBits);
    blockHeightBits = std::clamp<uint32_t>(in.Byte() + kLeastBlockBits, kLeastBlockBits, kMostBlockBits);
    in.Skip(kStyleAndTransform);
    for (uint32_t i = 0; i < resolutions; ++i)
        precinctBits[i] = precinctsGiven ? in.Byte() : (kLargestPrecinctBits << 4 | kLargestPrecinctBits);
    return Succeeded(in.Status());
}

} // namespace

bool Jp2MainHeader::ReadCod(ByteSpan segment)
{
    ByteReader in(segment, kCodecInvalidFormat);
    Coding coding;
    coding.precinctsGiven = (in.Byte() & kOwnPrecincts) != 0;
    in.Skip(1); // the progression order
    m_layers = std::max<uint32_t>(in.Be<uint16_t>(), 1);
    in.Skip(1); // the component transform
    if (!ReadStyle(in, coding.precinctsGiven, coding.resolutions, coding.blockWidthBits, coding.blockHeightBits,
                   coding.precinctBits))
        return false;
    for (Component& component : m_components.Span())
    {
        if (!component.ownCoding)
            component.coding = coding;
    }
    return true;
}

bool Jp2MainHeader::ReadCoc(ByteSpan segment)
{
    ByteReader in(segment, kCodecInvalidFormat);
    const uint32_t index = m_components.Count() < kManyComponents ? in.Byte() : in.Be<uint16_t>();
    if (Failed(in.Status()) || index >= m_components.Count())
        return false;
    Component& component = m_components[index];
    Coding coding;
    coding.precinctsGiven = (in.Byte() & kOwnPrecincts) != 0;
    if (!ReadStyle(in, coding.precinctsGiven, coding.resolutions, coding.blockWidthBits, coding.blockHeightBits,
                   coding.precinctBits))
        return false;
    component.coding = coding;
    component.ownCoding = true;
    return true;
}

uint64_t Jp2DeclaredTileBytes(uint64_t tiles, uint32_t components)
{
    return Times(tiles, kTileBytes + kTileComponentBytes * components);
}

uint64_t Jp2MainHeader::SamplesPerRow() const
{
    uint64_t samples = 0;
    for (const Component& component : m_components.Span())
        samples += DivideRoundingUp<uint64_t>(m_grid.imageRight, component.stepAcross) -
                   DivideRoundingUp<uint64_t>(m_grid.imageLeft, component.stepAcross);
    return samples;
}

uint64_t Jp2MainHeader::TileStructureBytes(uint64_t areas) const
{
    // Tiles differ only where the image cuts them, and the second tile along each axis is whole where there is one.
    const uint64_t chunks = CheckedProduct<uint64_t>(areas, m_layers).value_or(UINT32_MAX);
    uint64_t most = 0;
    for (uint32_t across = 0; across < std::min(2u, m_grid.across); ++across)
    {
        for (uint32_t down = 0; down < std::min(2u, m_grid.down); ++down)
            most = std::max(most, StructureBytes(across, down, chunks));
    }
    return most;
}

// As the library lays out a tile for decoding: for each component, each resolution and each of its bands, precincts
// of code-blocks.
template <class Visit>
void Jp2MainHeader::ForEachBand(uint32_t tileAcross, uint32_t tileDown, Visit visit) const
{
    for (const Component& component : m_components.Span())
        ForEachBandOf(component, tileAcross, tileDown, visit);
}

template <class Visit>
void Jp2MainHeader::ForEachBandOf(const Component& component, uint32_t tileAcross, uint32_t tileDown, Visit visit) const
{
    const auto edge = [](uint32_t grid, uint32_t size, uint32_t index, uint32_t first, uint32_t last) {
        return static_cast<int64_t>(std::clamp<uint64_t>(grid + uint64_t{size} * index, first, last));
    };
    const int64_t left = edge(m_grid.gridLeft, m_grid.tileWidth, tileAcross, m_grid.imageLeft, m_grid.imageRight);
    const int64_t right = edge(m_grid.gridLeft, m_grid.tileWidth, tileAcross + 1, m_grid.imageLeft, m_grid.imageRight);
    const int64_t top = edge(m_grid.gridTop, m_grid.tileHeight, tileDown, m_grid.imageTop, m_grid.imageBottom);
    const int64_t bottom = edge(m_grid.gridTop, m_grid.tileHeight, tileDown + 1, m_grid.imageTop, m_grid.imageBottom);

    const Coding& coding = component.coding;
    const int64_t x0 = static_cast<int64_t>(DivideRoundingUp<uint64_t>(left, component.stepAcross));
    const int64_t x1 = static_cast<int64_t>(DivideRoundingUp<uint64_t>(right, component.stepAcross));
    const int64_t y0 = static_cast<int64_t>(DivideRoundingUp<uint64_t>(top, component.stepDown));
    const int64_t y1 = static_cast<int64_t>(DivideRoundingUp<uint64_t>(bottom, component.stepDown));
    for (uint32_t resolution = 0; resolution < coding.resolutions; ++resolution)
    {
        const uint32_t level = coding.resolutions - 1 - resolution;
        const uint32_t precinctAcross = coding.precinctBits[resolution] & 0x0F;
        const uint32_t precinctDown = coding.precinctBits[resolution] >> 4;
        const bool lowest = resolution == 0;
        for (uint32_t band = lowest ? 0 : 1; band <= (lowest ? 0 : 3); ++band)
        {
            const Axis across = BandAxis(x0, x1, level, lowest, precinctAcross, coding.blockWidthBits, band & 1);
            const Axis down = BandAxis(y0, y1, level, lowest, precinctDown, coding.blockHeightBits, band >> 1);
            visit(component, resolution, across, down);
        }
    }
}

uint64_t Jp2MainHeader::StructureBytes(uint32_t tileAcross, uint32_t tileDown, uint64_t chunks) const
{
    // Components alike in sampling and coding, as most are, have alike structures.
    const uint64_t eachCodeBlock = EachCodeBlockBytes(chunks);
    uint64_t bytes = 0;
    const Component* last = nullptr;
    uint64_t lastBytes = 0;
    for (const Component& component : m_components.Span())
    {
        if (!last || !component.SameLayout(*last))
        {
            lastBytes = component.coding.resolutions * kResolutionBytes + kBlockBytes;
            ForEachBandOf(component, tileAcross, tileDown,
                          [&](const Component&, uint32_t, const Axis& across, const Axis& down) {
                              lastBytes = Plus(lastBytes, BandBytes(across, down, eachCodeBlock));
                          });
            last = &component;
        }
        bytes = Plus(bytes, lastBytes);
    }
    return bytes;
}

uint64_t Jp2MainHeader::CutBlockBytes(uint32_t rows) const
{
    uint64_t bytes = 0;
    ForEachBand(0, 0, [&](const Component& component, uint32_t resolution, const Axis& across, const Axis& down) {
        // A band of a resolution above the lowest has half its rows.
        const uint32_t level = component.coding.resolutions - 1 - resolution + (resolution == 0 ? 0 : 1);
        const int64_t bandRows = std::max<int64_t>(down.last - down.first, 0);
        const uint64_t rowsInBand = DivideRoundingUp<uint64_t>(DivideRoundingUp<uint64_t>(rows, component.stepDown),
                                                               uint64_t{1} << std::min(level, 63u));
        const uint64_t blockRows = uint64_t{1} << down.blockBits;
        const auto held = static_cast<int64_t>(
            std::min<uint64_t>(bandRows, (DivideRoundingUp(rowsInBand, blockRows) + 1) * blockRows));
        const auto width = static_cast<uint64_t>(std::max<int64_t>(across.last - across.first, 0));
        bytes = Plus(bytes, Times(Times(width, static_cast<uint64_t>(held)), sizeof(int32_t)));
    });
    return bytes;
}
