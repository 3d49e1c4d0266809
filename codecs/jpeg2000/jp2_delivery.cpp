#include "codecs/jpeg2000/jp2_delivery.h"

#include "codecs/jpeg2000/bilevel.h"
#include "codecs/jpeg2000/openjpeg/library.h"
#include "foundation/checked.h"

#include <algorithm>
#include <array>

namespace
{

constexpr uint32_t kMaxComponents = 64;
constexpr uint32_t kColours = 3;

// The components that give a pixel's bytes their values: one, or blue, green and red (Cr, Cb and Y).
struct Channels
{
    std::array<const opj_image_comp_t*, kColours> components{};
    bool isYcc = false;
};

bool IsUsable(const opj_image_comp_t* component)
{
    return component->data && component->w != 0 && component->h != 0 && component->prec >= 1 && component->prec <= 32;
}

std::optional<Channels> ChooseChannels(const opj_image_t& image, uint32_t announced)
{
    std::array<const opj_image_comp_t*, kColours> colours{};
    uint32_t count = 0;
    for (const opj_image_comp_t& component : std::span(image.comps, image.numcomps))
    {
        if (!component.alpha && count < kColours)
            colours[count++] = &component;
    }
    if (count == 0 || !std::all_of(colours.begin(), colours.begin() + count, IsUsable))
        return std::nullopt;
    if (count < kColours)
        return Channels{{colours[0], colours[0], colours[0]}};
    if (announced != kColours)
        return std::nullopt;
    const bool isYcc = image.color_space == OPJ_CLRSPC_SYCC || image.color_space == OPJ_CLRSPC_EYCC;
    return Channels{{colours[2], colours[1], colours[0]}, isYcc};
}

// The sample that covers a place on the canvas; the edges of a sub-sampled component may lie short of the image's.
uint32_t SampleIndex(uint32_t place, uint32_t step, uint32_t first, uint32_t count)
{
    return std::min(std::max(place / step, first) - first, count - 1);
}

// One row of a component's samples, scaled to bytes: a sample is moved to the top of a word, whose highest byte is
// then its 8-bit value.
struct ComponentRow
{
    static constexpr uint32_t kWordBits = 32;
    static constexpr uint32_t kTopByteShift = kWordBits - 8;

    ComponentRow(const opj_image_comp_t& component, uint32_t canvasY)
        : samples(component.data + size_t{SampleIndex(canvasY, component.dy, component.y0, component.h)} * component.w),
          offset(openjpeg::UnsignedOffset(component)), up(kWordBits - component.prec)
    {
    }

    uint8_t operator[](uint32_t x) const { return static_cast<uint8_t>((samples[x] + offset) << up >> kTopByteShift); }

    const int32_t* samples;
    uint32_t offset;
    uint32_t up;
};

// The components that cover every pixel of a row with a sample of their own.
bool CoversEveryPixel(const opj_image_comp_t& component, uint32_t width)
{
    return component.dx == 1 && component.w == width;
}

// Writes every `gap`th byte of `row`.
void ScaleRow(const opj_image_t& image, const opj_image_comp_t& component, uint32_t canvasY, MutableByteSpan row,
              uint32_t gap)
{
    const ComponentRow samples(component, canvasY);
    const auto width = static_cast<uint32_t>(DivideRoundingUp(row.size(), gap));
    if (CoversEveryPixel(component, width))
    {
        for (uint32_t x = 0; x < width; ++x)
            row[size_t{x} * gap] = samples[x];
        return;
    }
    for (uint32_t x = 0; x < width; ++x)
        row[size_t{x} * gap] = samples[SampleIndex(image.x0 + x, component.dx, component.x0, component.w)];
}

// B,G,R pixels, or Cr,Cb,Y, in one pass from three components that each cover every pixel.
void ScalePixels(const Channels& channels, uint32_t canvasY, MutableByteSpan row)
{
    const ComponentRow first(*channels.components[0], canvasY);
    const ComponentRow second(*channels.components[1], canvasY);
    const ComponentRow third(*channels.components[2], canvasY);
    const auto width = static_cast<uint32_t>(row.size() / kColours);
    uint8_t* pixel = row.data();
    for (uint32_t x = 0; x < width; ++x, pixel += kColours)
    {
        pixel[0] = first[x];
        pixel[1] = second[x];
        pixel[2] = third[x];
    }
}

// From Cr,Cb,Y to B,G,R. Green is worked out from the differences, so that grey stays exact.
void ConvertYcc(MutableByteSpan row)
{
    constexpr int kChromaOffset = 127;
    constexpr double kRedWeight = 0.299;
    constexpr double kGreenWeight = 0.587;
    constexpr double kBlueWeight = 0.114;

    const auto toByte = [](double value) { return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0)); };
    for (uint8_t* pixel = row.data(); pixel != row.data() + row.size(); pixel += kColours)
    {
        const double red = 2 * (1 - kRedWeight) * (pixel[0] - kChromaOffset);
        const double blue = 2 * (1 - kBlueWeight) * (pixel[1] - kChromaOffset);
        const double luma = pixel[2];
        pixel[0] = toByte(luma + blue);
        pixel[1] = toByte(luma - (kBlueWeight * blue + kRedWeight * red) / kGreenWeight);
        pixel[2] = toByte(luma + red);
    }
}

} // namespace

ResultCode DeliverRows(const opj_image_t& image, const Jp2Header& announced, const Jp2Rows& rows, CJp2Io& sink)
{
    constexpr uint8_t kLightHalf = 0x80;

    const uint32_t pixelBytes = announced.components;
    const uint64_t top = uint64_t{rows.canvasTop} + rows.first;
    const uint64_t left = uint64_t{image.x0} - rows.canvasLeft;
    const uint32_t width = image.x1 - image.x0;
    if (image.numcomps > kMaxComponents || (pixelBytes != 1 && pixelBytes != kColours) || image.x0 < rows.canvasLeft ||
        image.x1 < image.x0 || left + width > announced.width || rows.first + uint64_t{rows.count} > announced.height ||
        top < image.y0 || top + rows.count > image.y1)
        return kCodecUnsupportedFormat;
    const std::optional<Channels> channels = ChooseChannels(image, pixelBytes);
    if (!channels)
        return kCodecUnsupportedFormat;

    const CMemBlock block(uint64_t{width} * pixelBytes);
    if (!block)
        return kCodecUnsupportedColorSpace;
    const size_t rowBytes = size_t{width} * pixelBytes;
    const bool bilevel = pixelBytes == 1 && announced.Bits() == 1;
    const bool wholeRows = width == announced.width;
    const bool onePass =
        pixelBytes == kColours && std::ranges::all_of(channels->components, [&](const auto* component) {
            return CoversEveryPixel(*component, width);
        });

    for (auto y = static_cast<uint32_t>(top); y != top + rows.count; ++y)
    {
        // Packed bits take less room than the row of bytes from which they are packed.
        uint8_t* const place = bilevel || !wholeRows ? nullptr : sink.RowInPlace(rowBytes);
        const MutableByteSpan row{place ? place : block.Data(), rowBytes};
        if (onePass)
            ScalePixels(*channels, y, row);
        else
        {
            for (uint32_t channel = 0; channel < pixelBytes; ++channel)
                ScaleRow(image, *channels->components[channel], y, row.subspan(channel), pixelBytes);
        }
        if (channels->isYcc)
            ConvertYcc(row);
        const ByteSpan bytes = bilevel ? PackBilevelRow(row, kLightHalf, row.data()) : row;
        const bool taken = wholeRows ? sink.Write(bytes) == bytes.size()
                                     : sink.WritePiece(static_cast<uint32_t>(left),
                                                       static_cast<uint32_t>(y - rows.canvasTop), width, bytes);
        if (!taken)
            return kIoWriteFault;
    }
    return kCodecOk;
}
