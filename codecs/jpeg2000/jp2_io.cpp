#include "codecs/jpeg2000/jp2_io.h"

#include "codecs/jpeg2000/jp2_delivery.h"
#include "codecs/jpeg2000/library_cost.h"
#include "codecs/jpeg2000/openjpeg/library.h"
#include "codecs/jpeg2000/syntax.h"
#include "codecs/jpeg2000/tile_groups.h"
#include "foundation/checked.h"
#include "foundation/memory/array.h"

#include <array>
#include <optional>
#include <span>

namespace
{

// The library must know how long its input is, which Read and Seek cannot tell.
bool ReadToEnd(Jp2ByteSource& source, ByteBuffer& data)
{
    std::array<uint8_t, openjpeg::kStreamBufferSize> piece;
    for (;;)
    {
        const uint32_t count = source.ReadFully(piece);
        if (!data.AppendRange({piece.data(), count}))
            return false;
        if (count < piece.size())
            return true;
    }
}

// What OpenJPEG holds for each sample it decodes: the tile buffers of a whole image become the image's own. An area
// has window buffers in the tile at every resolution, the decoded code-blocks that it cuts and a copy in the image
// (measured: about 11 bytes a sample). Beside them it holds the structures of the tile (see Jp2MainHeader).
constexpr uint64_t kWholeImageBytesPerSample = sizeof(OPJ_INT32);
constexpr uint64_t kAreaBytesPerSample = 3 * sizeof(OPJ_INT32);

// The least that a band of a single tile is given beside the tile's structures, so that bands stay few.
constexpr uint64_t kLeastBandBytes = 1 << 20;

// What a decoder holds whatever the picture: the codec, its stream buffer, the code-stream index and the code-block
// decoder's work areas (measured: under 60 KB).
constexpr uint64_t kDecoderBytes = 64 << 10;

// The most that one band takes: enough rows that the code-blocks which a band cuts are decoded again rarely, and
// little beside a page.
constexpr uint64_t kMostBandBytes = uint64_t{24} << 20;

// A real picture's code-blocks come to a few bytes of the library's structures for each byte of its file, however
// large it is; a file of a few KB that declares millions of rows in one tile asks for thousands. Only what passes this
// for each byte of the file is refused for want of room: a larger real picture is left to the library and its heap,
// which answers out of memory where the structures cannot be had.
constexpr uint64_t kMostHeldPerFileByte = 64;

// Rows of a band in that room, of the whole width of the image.
uint32_t BandRows(uint64_t bandBytes, uint64_t samplesPerRow, uint32_t height)
{
    return static_cast<uint32_t>(
        std::clamp<uint64_t>(bandBytes / (std::max<uint64_t>(samplesPerRow, 1) * kAreaBytesPerSample), 1, height));
}

// What the library holds to decode the single tile of that header in bands of `rows` rows: a decoder that keeps the
// tile for the next band adds to its code-blocks' lists for every band, and one for each band does not.
uint64_t BandedBytes(const Jp2MainHeader& header, uint32_t rows, bool keepsTile)
{
    const uint64_t areas = keepsTile ? DivideRoundingUp<uint64_t>(header.Height(), rows) : 1;
    return CheckedSum<uint64_t>(header.DeclaredTileBytes(), header.TileStructureBytes(areas),
                                header.CutBlockBytes(rows),
                                uint64_t{rows} * header.SamplesPerRow() * kAreaBytesPerSample)
        .value_or(UINT64_MAX);
}

uint64_t SamplesPerRow(const opj_image_t& image)
{
    uint64_t samples = 0;
    for (const opj_image_comp_t& component : std::span(image.comps, image.numcomps))
        samples += component.w;
    return samples;
}

uint64_t WholeSamples(const opj_image_t& image)
{
    uint64_t samples = 0;
    for (const opj_image_comp_t& component : std::span(image.comps, image.numcomps))
        samples += uint64_t{component.w} * component.h;
    return samples;
}

// Rows from `top` to `bottom` widened to whole rows of every sub-sampled component, so that each canvas row finds the
// sample that covers it as in the whole image.
struct Area
{
    uint32_t top;
    uint32_t bottom;
};

Area SampleRows(const opj_image_t& image, uint32_t first, uint32_t last, uint32_t top, uint32_t bottom)
{
    Area area{top, bottom};
    for (const opj_image_comp_t& component : std::span(image.comps, image.numcomps))
    {
        const uint32_t step = std::max(component.dy, 1u);
        area.top = std::min(area.top, top / step * step);
        area.bottom =
            static_cast<uint32_t>(std::max<uint64_t>(area.bottom, DivideRoundingUp(uint64_t{bottom}, step) * step));
    }
    return {std::max(area.top, first), std::min(area.bottom, last)};
}

// The JP2 codec applies a palette and channel definitions to the first area it decodes and then forgets them, so only
// a file without them may decode its one tile again for the next area.
bool TransformsChannels(ByteSpan file)
{
    ByteReader in(file, kCodecInvalidFormat);
    while (!in.AtEnd())
    {
        const jp2::BoxHeader box = jp2::ReadBoxHeader(in);
        if (Failed(in.Status()) || box.type == jp2::kCodestreamBox || box.runsToEnd || box.length < box.headerLength)
            return false;
        const ByteSpan content = in.Bytes(std::min<uint64_t>(box.length - box.headerLength, in.Remaining()));
        if (box.type != jp2::kHeaderBox)
            continue;
        ByteReader header(content, kCodecInvalidFormat);
        while (!header.AtEnd())
        {
            const jp2::BoxHeader inner = jp2::ReadBoxHeader(header);
            if (Failed(header.Status()) || inner.length < inner.headerLength)
                return false;
            if (inner.type == jp2::kPaletteBox || inner.type == jp2::kComponentMapBox ||
                inner.type == jp2::kChannelDefinitionBox)
                return true;
            if (inner.runsToEnd)
                return false;
            header.Bytes(std::min<uint64_t>(inner.length - inner.headerLength, header.Remaining()));
        }
    }
    return false;
}

// The file that Decode holds, read as the probe reads one.
class HeldFile : public Jp2ByteSource
{
public:
    explicit HeldFile(ByteSpan file) : m_file(file) {}

    uint32_t Read(MutableByteSpan buffer) override
    {
        const auto count = static_cast<int32_t>(std::min<size_t>(buffer.size(), INT32_MAX));
        return static_cast<uint32_t>(m_file.Read(buffer.data(), count));
    }

    bool Seek(int64_t offset, SeekOrigin origin) override
    {
        const int64_t target = offset + (origin == SeekOrigin::Current ? m_file.GetPosition() : 0);
        m_file.Seek(target);
        return m_file.GetPosition() == target;
    }

private:
    CJpxMemorySource m_file;
};

// Decodes a file, whole when the library's room holds it, else a group of tiles or a band of rows at a time.
class Jp2Decoding
{
public:
    Jp2Decoding(const Jp2Header& announced, uint64_t libraryBytes, CJp2Io& sink)
        : m_announced(announced), m_libraryBytes(libraryBytes), m_bandBytes(std::min(libraryBytes, kMostBandBytes)),
          m_mostHeld(std::max(libraryBytes, CJp2Io::kLeastLibraryBytes)), m_sink(sink)
    {
    }

    ResultCode Decode(ByteSpan file);

private:
    uint64_t LeastHeld(const Jp2MainHeader& header, bool inGroups) const;
    ResultCode Describe(const opj_image_t& header);
    ResultCode DecodeFile(ByteSpan file, bool whole);
    ResultCode DecodeBands(std::optional<openjpeg::Decoder>& decoder, CJpxMemorySource& source, ByteSpan file);
    ResultCode DecodeGroups(const Jp2TileGroups& groups);
    ResultCode DeliverBlank(const CanvasRect& area);
    [[nodiscard]] bool Open(openjpeg::Decoder& decoder, CJpxMemorySource& source) const
    {
        // The JP2 codec expands palettes and puts the channels in order.
        const OPJ_CODEC_FORMAT format = m_announced.isCodestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2;
        return decoder.Open(source, format, openjpeg::Tolerance::Strict);
    }
    Jp2Rows RowsOf(const opj_image_t& image) const
    {
        return {m_canvas.canvasLeft, m_canvas.canvasTop, image.y0 - m_canvas.canvasTop, image.y1 - image.y0};
    }

    const Jp2Header& m_announced;
    const uint64_t m_libraryBytes;
    uint64_t m_bandBytes;
    uint64_t m_tileStructures = 0; // what the library builds for the largest tile before it decodes any of it
    bool m_keptTileFits = true;    // whether a single tile's decoder may serve all its bands within the room
    const uint64_t m_mostHeld;     // what the library may hold: the room, never less than the least
    CJp2Io& m_sink;
    Jp2Rows m_canvas;
    CArray<opj_image_comp_t> m_components; // the whole image's, without samples
    OPJ_COLOR_SPACE m_colourSpace = OPJ_CLRSPC_UNKNOWN;
};

// A main header that declares more tiles than the room holds is never given to the library whole, since it would keep
// structures for all of them; a file of its first tile tells the components. What the library must build beside the
// samples, for a tile and for every tile that a file decoded whole declares, is weighed first: where the room cannot
// hold it, the library is not called.
ResultCode Jp2Decoding::Decode(ByteSpan file)
{
    HeldFile held(file);
    const std::optional<Jp2MainHeader> mainHeader = Jp2MainHeader::Read(held, m_announced.isCodestream);
    const std::optional<Jp2TileGroups> groups = Jp2TileGroups::Read(file, m_announced.isCodestream);
    // Each group keeps the file's palette and channel definitions, which the library applies to it as to the whole;
    // but a palette turns the zeros of a missing tile into its first colour, which only the library gives.
    const bool groupable = groups && (m_announced.isCodestream || groups->HasEveryTile() || !TransformsChannels(file));
    const uint64_t tiles = groups ? uint64_t{groups->TilesAcross()} * groups->TilesDown() : 0;
    uint64_t wholeBytes = 0;
    if (groupable)
    {
        const CanvasRect canvas = groups->Area({0, 0, groups->TilesAcross(), groups->TilesDown()});
        wholeBytes = uint64_t{canvas.right - canvas.left} * (canvas.bottom - canvas.top) * groups->Components() *
                         kWholeImageBytesPerSample +
                     Jp2DeclaredTileBytes(tiles, groups->Components());
    }
    const bool inGroups = groupable && tiles > 1 && wholeBytes > m_libraryBytes;
    if (mainHeader)
    {
        const uint64_t least = LeastHeld(*mainHeader, inGroups);
        const bool roomHolds = least <= m_mostHeld;
        if (!roomHolds && least / kMostHeldPerFileByte > file.size())
            return kCodecOutOfMemory;
        // The bands of a single tile share the room with its structures. A real picture larger than the room is
        // decoded as it always was, by one decoder that keeps its tile from band to band.
        m_tileStructures = mainHeader->TileStructureBytes();
        if (roomHolds && mainHeader->Tiles() == 1)
        {
            const uint64_t beside =
                CheckedSum<uint64_t>(mainHeader->DeclaredTileBytes(), m_tileStructures, mainHeader->CutBlockBytes(1))
                    .value_or(UINT64_MAX);
            m_bandBytes =
                std::min(m_bandBytes, std::max(m_libraryBytes - std::min(m_libraryBytes, beside), kLeastBandBytes));
            // A decoder that keeps the tile from band to band adds its lists of data beside them.
            const uint32_t rows = BandRows(m_bandBytes, mainHeader->SamplesPerRow(), mainHeader->Height());
            const uint64_t lists =
                mainHeader->TileStructureBytes(DivideRoundingUp(mainHeader->Height(), rows)) - m_tileStructures;
            m_keptTileFits = CheckedSum<uint64_t>(beside, lists, kLeastBandBytes).value_or(UINT64_MAX) <= m_mostHeld;
        }
    }
    if (!inGroups)
        return DecodeFile(file, true);

    const CanvasRect canvas = groups->Area({0, 0, groups->TilesAcross(), groups->TilesDown()});
    ByteBuffer first;
    if (!groups->Compose({0, 0, 1, 1}, first))
        return kCodecOutOfMemory;
    {
        CJpxMemorySource source(first.Span());
        openjpeg::Decoder decoder;
        if (!Open(decoder, source))
            return kCodecInvalidFormat;
        m_canvas = {canvas.left, canvas.top, 0, canvas.bottom - canvas.top};
        RETURN_IF_FAILED(Describe(decoder.Image()));
    }
    return DecodeGroups(*groups);
}

// A group holds its own tiles, and the library builds the structures of one at a time; a single tile larger than the
// room is decoded in bands of rows, each by a fresh decoder at the least, which need at least the code-blocks that a
// row cuts; anything else is decoded whole.
uint64_t Jp2Decoding::LeastHeld(const Jp2MainHeader& header, bool inGroups) const
{
    if (inGroups)
        return header.TileStructureBytes();
    const std::optional<uint64_t> whole =
        CheckedProduct<uint64_t>(header.SamplesPerRow(), header.Height(), kWholeImageBytesPerSample);
    const std::optional<uint64_t> wholeHeld =
        whole ? CheckedSum<uint64_t>(*whole, header.DeclaredTileBytes(), header.TileStructureBytes()) : std::nullopt;
    if (header.Tiles() > 1 || (wholeHeld && *wholeHeld <= m_libraryBytes))
        return CheckedSum<uint64_t>(header.DeclaredTileBytes(), header.TileStructureBytes()).value_or(UINT64_MAX);
    return BandedBytes(header, 1, false);
}

ResultCode Jp2Decoding::Describe(const opj_image_t& header)
{
    if (m_canvas.count != m_announced.height || header.numcomps == 0)
        return kCodecUnsupportedFormat;
    m_colourSpace = header.color_space;
    return m_components.AppendRange({header.comps, header.numcomps}) ? kCodecOk : kCodecOutOfMemory;
}

ResultCode Jp2Decoding::DecodeFile(ByteSpan file, bool whole)
{
    CJpxMemorySource source(file);
    std::optional<openjpeg::Decoder> decoder(std::in_place);
    if (!Open(*decoder, source))
        return kCodecInvalidFormat;
    const opj_image_t& header = decoder->Image();
    if (whole)
    {
        m_canvas = {header.x0, header.y0, 0, header.y1 - header.y0};
        RETURN_IF_FAILED(Describe(header));
    }

    // A picture of several tiles may lack some, which only a decode of the whole image accepts.
    const uint32_t tiles = decoder->TileCount();
    const uint64_t wholeBytes = WholeSamples(header) * kWholeImageBytesPerSample +
                                Jp2DeclaredTileBytes(tiles, header.numcomps) + m_tileStructures;
    if (wholeBytes <= m_libraryBytes || tiles > 1)
        return decoder->DecodeImage() ? DeliverRows(decoder->Image(), m_announced, RowsOf(decoder->Image()), m_sink)
                                      : kCodecInvalidFormat;
    return DecodeBands(decoder, source, file);
}

// A band is decoded from the compressed data again; the tile keeps its data for the next band where it can, and where
// the room holds the code-blocks' growing lists of that data. A fresh decoder replaces the last one.
ResultCode Jp2Decoding::DecodeBands(std::optional<openjpeg::Decoder>& decoder, CJpxMemorySource& source, ByteSpan file)
{
    const opj_image_t& header = decoder->Image();
    const uint32_t top = header.y0;
    const uint32_t bottom = header.y1;
    const uint32_t bandRows = BandRows(m_bandBytes, SamplesPerRow(header), bottom - top);
    const bool keepsTile = m_keptTileFits && (m_announced.isCodestream || !TransformsChannels(file));
    for (uint32_t bandTop = top; bandTop < bottom; bandTop += std::min(bandRows, bottom - bandTop))
    {
        if (bandTop != top && !keepsTile)
        {
            decoder.reset();
            decoder.emplace();
            if (!Open(*decoder, source))
                return kCodecInvalidFormat;
        }
        const uint32_t bandBottom = bandTop + std::min(bandRows, bottom - bandTop);
        const Area area = SampleRows(decoder->Image(), top, bottom, bandTop, bandBottom);
        if (!decoder->DecodeRows(area.top, area.bottom))
            return kCodecInvalidFormat;
        const Jp2Rows band{m_canvas.canvasLeft, m_canvas.canvasTop, bandTop - m_canvas.canvasTop, bandBottom - bandTop};
        RETURN_IF_FAILED(DeliverRows(decoder->Image(), m_announced, band, m_sink));
    }
    return kCodecOk;
}

// Groups of whole rows of tiles where a row of tiles fits the room, else groups of tiles along a row.
ResultCode Jp2Decoding::DecodeGroups(const Jp2TileGroups& groups)
{
    // A tile holds samples only where it covers the image, and a grid's tiles may reach far beyond it.
    const uint32_t across = groups.TilesAcross();
    const CanvasRect canvas = groups.Area({0, 0, across, groups.TilesDown()});
    const uint64_t tileWidth = std::min(groups.TileWidth(), canvas.right - canvas.left);
    const uint64_t tileHeight = std::min(groups.TileHeight(), canvas.bottom - canvas.top);
    const uint64_t tileBytes = tileWidth * tileHeight * groups.Components() * kWholeImageBytesPerSample +
                               Jp2DeclaredTileBytes(1, groups.Components());
    const uint64_t rowBytes = tileBytes * across;
    const auto rowsOfTiles = static_cast<uint32_t>(std::clamp<uint64_t>(m_bandBytes / rowBytes, 1, groups.TilesDown()));
    const auto tilesAlong = static_cast<uint32_t>(std::clamp<uint64_t>(m_bandBytes / tileBytes, 1, across));
    const bool wholeRows = rowBytes <= m_bandBytes;

    ByteBuffer file;
    for (uint32_t top = 0; top < groups.TilesDown(); top += wholeRows ? rowsOfTiles : 1)
    {
        const uint32_t bottom = std::min(top + (wholeRows ? rowsOfTiles : 1), groups.TilesDown());
        for (uint32_t left = 0; left < across; left += wholeRows ? across : tilesAlong)
        {
            const TileRange range{left, top, wholeRows ? across : std::min(left + tilesAlong, across), bottom};
            if (!groups.HasData(range))
            {
                RETURN_IF_FAILED(DeliverBlank(groups.Area(range)));
                continue;
            }
            if (!groups.Compose(range, file))
                return kCodecOutOfMemory;
            RETURN_IF_FAILED(DecodeFile(file.Span(), false));
        }
    }
    return kCodecOk;
}

// Tiles that the file lacks hold zeros, as in a decode of the whole image; one row of them serves every row.
ResultCode Jp2Decoding::DeliverBlank(const CanvasRect& area)
{
    CArray<opj_image_comp_t> components;
    ByteBuffer zeros;
    if (!components.AppendRange(m_components.Span()) ||
        !zeros.Resize(uint64_t{area.right - area.left} * sizeof(OPJ_INT32)))
        return kCodecOutOfMemory;
    for (opj_image_comp_t& component : components.Span())
    {
        component.x0 = static_cast<uint32_t>(DivideRoundingUp(area.left, component.dx));
        component.y0 = static_cast<uint32_t>(DivideRoundingUp(area.top, component.dy));
        component.w = static_cast<uint32_t>(DivideRoundingUp(area.right, component.dx)) - component.x0;
        component.h = 1;
        component.data = reinterpret_cast<OPJ_INT32*>(zeros.Data());
    }
    opj_image_t image{};
    image.x0 = area.left;
    image.y0 = area.top;
    image.x1 = area.right;
    image.y1 = area.bottom;
    image.numcomps = components.Count();
    image.comps = components.Data();
    image.color_space = m_colourSpace;
    return DeliverRows(image, m_announced, RowsOf(image), m_sink);
}

} // namespace

Jp2Format CJp2Io::Identify()
{
    std::array<uint8_t, sizeof jp2::kSignature> start;
    ByteReader in({start.data(), ReadFully(start)}, kCodecInvalidFormat);
    if (jp2::StartsWithSignature(in.Rest()))
        return Jp2Format::Jp2File;
    const bool isCodestream = in.Be<uint16_t>() == jp2::kMarkerSoc && in.Be<uint16_t>() == jp2::kMarkerSiz;
    return isCodestream ? Jp2Format::Codestream : Jp2Format::Neither;
}

ResultCode CJp2Io::ReadHeader(Jp2Header& header)
{
    if (Failed(ProbeJpeg2000Header(*this, header)))
        return kCodecInvalidFormat;
    if (header.colourSpace == kJp2ColourSrgb)
        header.SetSrgb();
    return kCodecOk;
}

ResultCode CJp2Io::Decode(uint64_t libraryBytes)
{
    Jp2Header announced;
    if (!Seek(0, SeekOrigin::Begin) || Failed(ReadHeader(announced)) || !Seek(0, SeekOrigin::Begin))
        return kCodecInvalidFormat;
    ByteBuffer data;
    if (!ReadToEnd(*this, data))
        return kCodecOutOfMemory;
    return CatchOutOfMemory(kCodecOutOfMemory,
                            [&] { return Jp2Decoding(announced, libraryBytes, *this).Decode(data.Span()); });
}

uint64_t CJp2Io::LibraryBytes(const Jp2Header& header)
{
    const uint64_t samples = uint64_t{header.width} * header.height * std::max<uint32_t>(header.components, 1);
    const std::optional<Jp2MainHeader> mainHeader =
        Seek(0, SeekOrigin::Begin) ? Jp2MainHeader::Read(*this, header.isCodestream) : std::nullopt;
    if (!mainHeader)
        return kDecoderBytes + samples * kWholeImageBytesPerSample;
    const uint64_t whole = CheckedSum<uint64_t>(samples * kWholeImageBytesPerSample, mainHeader->DeclaredTileBytes(),
                                                mainHeader->TileStructureBytes())
                               .value_or(UINT64_MAX);
    // Groups of many tiles hold the parameters of a band's worth of them.
    const uint64_t parts =
        mainHeader->Tiles() == 1
            ? BandedBytes(*mainHeader, BandRows(kMostBandBytes, mainHeader->SamplesPerRow(), mainHeader->Height()),
                          true)
            : CheckedSum<uint64_t>(mainHeader->TileStructureBytes(), 2 * kMostBandBytes).value_or(UINT64_MAX);
    return CheckedSum<uint64_t>(kDecoderBytes, std::min(whole, parts)).value_or(UINT64_MAX);
}
