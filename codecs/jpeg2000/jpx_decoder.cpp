/*
 * Opens a JPEG 2000 image held in memory, describes it in JpxParams and renders it into one block
 * of interleaved samples. ReadParams() runs Open() until it has succeeded once, and Decode() calls
 * it first, so a caller may go straight to Decode(). The free functions fill the parameters in a
 * fixed order, geometry before colour, because the alpha search compares against the component
 * count. Render() then drives the region renderer over the whole image, and images of 1 bit are
 * packed afterwards in the same block.
 */
#include "codecs/jpeg2000/jpx_decoder.h"

#include "codecs/jpeg2000/bilevel.h"
#include "codecs/jpeg2000/kit/jp2_source.h"
#include "codecs/jpeg2000/renderer/region_renderer.h"
#include "codecs/jpeg2000/syntax.h"
#include "foundation/checked.h"

using namespace jpx;

namespace
{

constexpr int32_t kSuggestedIncrement = 100'000;

void ReadGeometry(const Codestream& codestream, JpxParams& params)
{
    const std::span<const ComponentInfo> components = codestream.Components();
    // The range must not be empty here, so the codestream needs at least one component.
    const int32_t deepest = std::ranges::max(components, {}, &ComponentInfo::bitDepth).bitDepth;
    params.width = RectWidth(codestream.ImageRect());
    params.height = RectHeight(codestream.ImageRect());
    params.components = static_cast<uint32_t>(components.size());
    params.colourChannels = params.components;
    // One depth serves all components: depths of 8 and 12 give 16, a single component of 1 bit
    // gives 1, but three components of 1 bit give 8.
    params.bits = deepest > 8 ? 16 : deepest == 1 && components.size() == 1 ? 1 : 8;
}

// The component that gives every colour its opacity.
int32_t FindAlphaComponent(const Jp2Source& file, ChannelType type, const JpxParams& params)
{
    const std::optional<ChannelSource> first = file.FindChannel(type, 0);
    // The index comes from the file's boxes, not from the codestream, so it may name a component
    // that does not exist. MapAlphaLast() relies on this check.
    if (!first || first->component >= static_cast<int32_t>(params.components))
        return JpxParams::kNoAlpha;
    // An opacity channel that belongs to all colours is found again for each of them and so
    // passes.
    for (uint32_t colour = 1; colour < params.colourChannels; ++colour)
    {
        const std::optional<ChannelSource> other = file.FindChannel(type, colour);
        if (!other || (other->component != first->component && other->lut != first->lut))
            return JpxParams::kNoAlpha;
    }
    return first->component;
}

bool ReadPalette(const Jp2Source& file, JpxParams& params)
{
    if (file.PaletteEntries() == 0)
        return true;
    // Rounded up to a power of two of at least 2: 1 entry gives 2, 5 give 8 and 200 give 256.
    params.paletteEntries = std::max(std::bit_ceil(file.PaletteEntries()), 2u);
    if (!params.paletteTable.Resize(uint64_t{params.paletteEntries} * file.LutCount()))
        return false;
    uint8_t* next = params.paletteTable.Data();
    for (uint32_t entry = 0; entry < file.PaletteEntries(); ++entry)
    {
        // The table runs entry by entry, with one byte for each look-up table. A stored level of
        // 128 arrives as 128.5 / 255 - 0.5, so this gives 128.5 and truncates to 128.
        for (uint32_t lut = 0; lut < file.LutCount(); ++lut)
            *next++ = static_cast<uint8_t>((file.LutValue(lut, entry) + 0.5) * UINT8_MAX);
    }
    return true;
}

// False when memory is exhausted.
bool ReadColourInformation(const Jp2Source& file, JpxParams& params)
{
    // Must be set before the alpha search, which looks for an opacity channel for each of these
    // colours.
    params.colourChannels = file.ColourCount();
    params.alphaComponent = FindAlphaComponent(file, ChannelType::Opacity, params);
    // Stays true when the second search finds nothing either, so the alpha is premultiplied only
    // if alphaComponent is set as well.
    params.premultipliedSearched = params.alphaComponent == JpxParams::kNoAlpha;
    if (params.premultipliedSearched)
        params.alphaComponent = FindAlphaComponent(file, ChannelType::PremultipliedOpacity, params);

    if (file.EnumeratedSpace())
        params.colourKind = DescribeColourSpace(*file.EnumeratedSpace()).kind;
    else if (!file.IccProfile().empty())
        params.colourKind = JpxColourKind::IccProfile;
    return params.iccProfile.Assign(file.IccProfile()) && ReadPalette(file, params);
}

// Lists each component exactly once, matching the channel pointers that Render() sets up. Four
// components with alpha in component 0 give the order 1, 2, 3, 0.
CJp2ChannelMapping MapAlphaLast(const JpxParams& params)
{
    CJp2ChannelMapping mapping{.colourChannels = params.components};
    for (uint32_t component = 0; component < params.components; ++component)
    {
        if (static_cast<int32_t>(component) != params.alphaComponent)
            mapping.sourceComponents.push_back(component);
    }
    if (params.alphaComponent != JpxParams::kNoAlpha)
        mapping.sourceComponents.push_back(params.alphaComponent);
    return mapping;
}

// The two overloads let the Render() template pick the renderer's entry point by its sample type.
bool Process(CJp2RegionRenderer& renderer, const ChannelBuffers<uint8_t>& buffers, Rect& incomplete, Rect& rendered)
{
    return renderer.Process8(buffers, kSuggestedIncrement, incomplete, rendered);
}

bool Process(CJp2RegionRenderer& renderer, const ChannelBuffers<uint16_t>& buffers, Rect& incomplete, Rect& rendered)
{
    return renderer.Process16(buffers, kSuggestedIncrement, incomplete, rendered);
}

} // namespace

ResultCode CJpxDecoder::ReadParams()
{
    // Open() sets the codestream last, so it marks success; after a failure the next call tries
    // again.
    if (m_codestream)
        return kOk;
    try
    {
        return CatchOutOfMemory(kJpxOutOfMemory, [this] { return Open(); });
    }
    catch (KitError)
    {
        return kJpxBadData;
    }
}

// Changes nothing unless it succeeds.
ResultCode CJpxDecoder::Open()
{
    JpxParams params;
    ByteReader firstBox(m_input, kJpxBadData);
    // Only the type of the first box decides between a JP2 file and a bare codestream. The
    // complete signature is compared below, which gives a file with a damaged one its own error
    // code.
    params.isJp2 = jp2::ReadBoxHeader(firstBox).type == jp2::kSignatureBox;

    Jp2Source file;
    if (params.isJp2 && !jp2::StartsWithSignature(m_input))
        return kJpxBadSignature;
    if (params.isJp2 && !file.ReadHeader(m_input))
        return kJpxBadData;
    Owned<Codestream> codestream = MakeOwned<Codestream>(params.isJp2 ? file.Codestream() : m_input);
    if (!codestream)
        return kJpxNoCodestream;

    ReadGeometry(*codestream, params);
    if (params.isJp2 && !ReadColourInformation(file, params))
        return kJpxOutOfMemory;
    // No failure can be returned from here on, so the parameters and the codestream change
    // together.
    m_params = std::move(params);
    m_codestream = std::move(codestream);
    return kOk;
}

ResultCode CJpxDecoder::Decode()
{
    RETURN_IF_FAILED(ReadParams());
    const bool wide = m_params.bits == 16;
    // The product is checked against int32_t: 20000 x 20000 pixels of three 16-bit components need
    // 2.4 billion bytes and leave no size. The code relies on a block of 0 bytes testing false,
    // because *size is read below without another check.
    const auto size = CheckedProduct<int32_t>(m_params.width, m_params.components, wide ? 2 : 1, m_params.height);
    // Cleared before the block is replaced, so that Output() is empty if rendering fails.
    m_outputSize = 0;
    m_output = CMemBlock(size.value_or(0));
    if (!m_output)
        return kJpxOutOfMemory;

    RETURN_IF_FAILED(CatchOutOfMemory(
        kJpxOutOfMemory, [&] { return (wide ? Render<uint16_t>() : Render<uint8_t>()) ? kOk : kJpxBadData; }));
    m_rowStride = *size / m_params.height;
    if (m_params.bits == 1)
        PackBilevelRows();
    // Computed last because packing shortens the row stride.
    m_outputSize = m_rowStride * m_params.height;
    return kOk;
}

// False when not a single row could be rendered.
template <typename Sample>
bool CJpxDecoder::Render()
{
    // Channel pointers start one sample apart and step by the component count, which interleaves
    // the samples.
    Vector<Sample*> channels;
    for (uint32_t channel = 0; channel < m_params.components; ++channel)
        channels.push_back(reinterpret_cast<Sample*>(m_output.Data()) + channel);
    // Palette indexes keep their own bit depth as precision, since a 4-bit index of 9 that was
    // scaled up would no longer point at entry 9.
    const bool indexed = m_params.paletteEntries != 0;
    Rect incomplete = m_codestream->ImageRect();
    const ChannelBuffers<Sample> buffers{
        .channels = channels,
        .originX = incomplete.left,
        .originY = incomplete.top,
        .pixelGap = static_cast<int32_t>(m_params.components),
        .rowGap = static_cast<int32_t>(m_params.width),
        .precision = indexed ? m_codestream->Components().front().bitDepth : static_cast<int32_t>(m_params.bits),
    };

    CJp2RegionRenderer renderer;
    bool anyRow = false;
    // Each step narrows what is incomplete. A stop halfway still counts as success if an earlier
    // step rendered anything.
    for (bool more = renderer.Start(*m_codestream, MapAlphaLast(m_params), incomplete); more;)
    {
        Rect rendered;
        more = Process(renderer, buffers, incomplete, rendered);
        anyRow = anyRow || !IsEmpty(rendered);
    }
    renderer.Finish();
    return anyRow;
}

// Packs in place from the top. At a width of 10 the stride falls to 2, so row 3 moves from bytes
// 30 to 39 into bytes 6 and 7, and no write reaches a row that is still unread.
void CJpxDecoder::PackBilevelRows()
{
    const uint32_t width = m_params.width;
    m_rowStride = static_cast<uint32_t>(PackedBytes(width, 1));
    for (size_t y = 0; y < m_params.height; ++y)
        PackBilevelRow({m_output.Data() + y * width, width}, 1, m_output.Data() + y * m_rowStride);
}
