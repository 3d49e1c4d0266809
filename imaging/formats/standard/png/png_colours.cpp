/*
 * Turns the PLTE, tRNS and bKGD chunks into a palette, its alphas and two single colours, and
 * passes them to a page or a pixel reader. ReadTrns limits its alphas to the palette entries read
 * so far, so PLTE has to come before it to have any effect. Each count is set only after its data
 * has been read.
 */
#include "imaging/formats/standard/png/png_colours.h"

#include "imaging/formats/standard/rgb_triples.h"

namespace
{

constexpr uint32_t kRgbChannels = 3;

// One grey or three colour samples, each in 16 bits whatever the image's depth.
ResultCode ReadColour(PngChunkStream& chunks, const PngHeader& header, Colour& colour)
{
    uint8_t buffer[kRgbChannels * sizeof(uint16_t)];
    const MutableByteSpan data(buffer, header.ColourChannels() * sizeof(uint16_t));
    if (chunks.Remaining() < data.size())
        return kOk;
    RETURN_IF_FAILED(chunks.ReadData(data));
    const auto level = [&](uint32_t channel) {
        const uint32_t sample = LoadBe<uint16_t>(&data[header.IsRgb() ? channel * sizeof(uint16_t) : 0]);
        // A sample of 9 at 4 bits becomes 9 * 255 / 15 = 153. The mask drops bits above the depth,
        // and at 16 bits the product is at most 65535 * 255, which fits 32 bits.
        return static_cast<uint8_t>((sample & header.MaxSample()) * UINT8_MAX / header.MaxSample());
    };
    colour = MakeColour(level(0), level(1), level(2));
    return kOk;
}

} // namespace

ResultCode PngColours::Png_ReadPLTE(PngChunkStream& chunks, const PngHeader& header)
{
    if (!header.IsIndexed())
        return kOk;
    // A 4 bit image with 60 bytes of palette has 20 triples, of which 16 are kept. Bytes left over
    // are not read here.
    const uint32_t count = std::min(chunks.Remaining() / kTripleSize, header.MaxSample() + 1);
    RgbTriples buffer;
    const MutableByteSpan triples(buffer.data(), count * kTripleSize);
    RETURN_IF_FAILED(chunks.ReadData(triples));
    UnpackTriples(triples, m_palette);
    m_paletteCount = count;
    return kOk;
}

ResultCode PngColours::ReadTrns(PngChunkStream& chunks, const PngHeader& header)
{
    if (!header.IsIndexed())
        return header.HasAlpha() ? kOk : ReadColour(chunks, header, m_transparent);
    const uint32_t count = std::min(chunks.Remaining(), m_paletteCount);
    RETURN_IF_FAILED(chunks.ReadData({m_alphas.data(), count}));
    m_alphaCount = count;
    return kOk;
}

ResultCode PngColours::ReadBkgd(PngChunkStream& chunks, const PngHeader& header)
{
    if (m_background != kNoColour || chunks.Remaining() == 0)
        return kOk;
    if (!header.IsIndexed())
        return ReadColour(chunks, header, m_background);
    uint8_t index = 0;
    RETURN_IF_FAILED(chunks.ReadData(MutableBytesOf(index)));
    m_background = ToColour(m_palette[index]);
    return kOk;
}

Palette PngColours::PaletteWithAlpha() const
{
    Palette pixels = m_palette;
    // Entries past the stored alphas, including those past the palette's end, become opaque.
    for (uint32_t i = 0; i < kPaletteSize; ++i)
        pixels[i].reserved = i < m_alphaCount ? m_alphas[i] : kOpaque;
    return pixels;
}

void PngColours::CopyTo(PageInfo& info, const PngHeader& header) const
{
    info.transparent = m_transparent;
    info.background = m_background;
    if (!IsIndexed(info.format))
        return;
    // A grey image on a page with a palette needs black at 0 and white at 1 to match its samples.
    info.palette = header.IsIndexed() ? m_palette : Palette{kBlackEntry, kWhiteEntry};
    if (header.IsIndexed() && HasPalette())
        info.header.biClrUsed = m_paletteCount;
}
