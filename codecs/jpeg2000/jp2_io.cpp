#include "codecs/jpeg2000/jp2_io.h"

#include "codecs/jpeg2000/jp2_delivery.h"
#include "codecs/jpeg2000/openjpeg/library.h"
#include "codecs/jpeg2000/syntax.h"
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
// (measured: about 11 bytes a sample); and a tile that is decoded in areas keeps the structures of all its code-blocks
// (measured: under a byte a sample).
constexpr uint64_t kWholeImageBytesPerSample = sizeof(OPJ_INT32);
constexpr uint64_t kAreaBytesPerSample = 3 * sizeof(OPJ_INT32);
constexpr uint64_t kTileBytesPerSample = 1;

// The most that one band takes: enough rows that the code-blocks which a band cuts are decoded again rarely, and
// little beside a page.
constexpr uint64_t kMostBandBytes = uint64_t{24} << 20;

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

Area SampleRows(const opj_image_t& image, const Jp2Rows& canvas, uint32_t top, uint32_t bottom)
{
    Area area{top, bottom};
    for (const opj_image_comp_t& component : std::span(image.comps, image.numcomps))
    {
        const uint32_t step = std::max(component.dy, 1u);
        area.top = std::min(area.top, top / step * step);
        area.bottom =
            static_cast<uint32_t>(std::max<uint64_t>(area.bottom, DivideRoundingUp(uint64_t{bottom}, step) * step));
    }
    return {std::max(area.top, canvas.canvasTop), std::min(area.bottom, canvas.canvasTop + canvas.count)};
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

    // The JP2 codec expands palettes and puts the channels in order.
    const OPJ_CODEC_FORMAT format = announced.isCodestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2;
    return CatchOutOfMemory(kCodecOutOfMemory, [&] {
        CJpxMemorySource source(data.Span());
        std::optional<openjpeg::Decoder> decoder;
        decoder.emplace();
        if (!decoder->Open(source, format, openjpeg::Tolerance::Strict))
            return kCodecInvalidFormat;
        const opj_image_t& header = decoder->Image();
        const Jp2Rows canvas{header.y0, 0, header.y1 - header.y0};
        if (canvas.count != announced.height || header.numcomps == 0)
            return kCodecUnsupportedFormat;
        // A picture of several tiles may lack some, which only a decode of the whole image accepts.
        const bool oneTile = decoder->TileCount() == 1;
        if (!oneTile || WholeSamples(header) * kWholeImageBytesPerSample <= libraryBytes)
            return decoder->DecodeImage() ? DeliverRows(decoder->Image(), announced, canvas, *this)
                                          : kCodecInvalidFormat;

        // A band is decoded from the compressed data again; a tile keeps its data for the next band where it can.
        const uint64_t bandBytes = std::min(libraryBytes, kMostBandBytes);
        const auto bandRows = static_cast<uint32_t>(
            std::clamp<uint64_t>(bandBytes / (SamplesPerRow(header) * kAreaBytesPerSample), 1, canvas.count));
        const bool keepsTile = announced.isCodestream || !TransformsChannels(data.Span());
        for (uint32_t first = 0; first < canvas.count; first += bandRows)
        {
            const Jp2Rows band{canvas.canvasTop, first, std::min(bandRows, canvas.count - first)};
            const uint32_t top = canvas.canvasTop + first;
            const Area area = SampleRows(decoder->Image(), canvas, top, top + band.count);
            if (!decoder->DecodeRows(area.top, area.bottom))
                return kCodecInvalidFormat;
            RETURN_IF_FAILED(DeliverRows(decoder->Image(), announced, band, *this));
            if (!keepsTile && band.first + band.count != canvas.count)
            {
                decoder.emplace();
                if (!decoder->Open(source, format, openjpeg::Tolerance::Strict))
                    return kCodecInvalidFormat;
            }
        }
        return kCodecOk;
    });
}

uint64_t CJp2Io::LibraryBytes(const Jp2Header& header)
{
    const uint64_t samples = uint64_t{header.width} * header.height * std::max<uint32_t>(header.components, 1);
    return std::min(samples * kWholeImageBytesPerSample, samples * kTileBytesPerSample + kMostBandBytes);
}
