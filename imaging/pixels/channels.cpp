/*
 * Inverts by XOR and reorders channels by table, on the palette of an indexed page and on the
 * pixels of the others. Both work in place and leave the alpha byte alone. SelectInvertRoutine
 * gives the routine for a format, or null and the format to convert to. ReorderPageChannels needs
 * no such choice, and does nothing where the order of channels has no meaning.
 */
#include "imaging/pixels/channels.h"

#include "foundation/swap_red_blue.h"
#include "imaging/pixels/rows.h"

namespace
{

// By operation code: the old bytes that bytes 0, 1 and 2 take.
constexpr std::array<uint8_t, 3> kChannelOrders[] = {{0, 1, 2}, {0, 2, 1}, {2, 1, 0}, {2, 0, 1}, {1, 0, 2}, {1, 2, 0}};

// XORs a run of whole pixels with a pattern that repeats every four bytes, and so starts again at every pixel.
void XorBytes(uint8_t* bytes, size_t count, uint32_t pattern)
{
    for (; count >= sizeof(pattern); count -= sizeof(pattern), bytes += sizeof(pattern))
        StoreLe<uint32_t>(bytes, LoadLe<uint32_t>(bytes) ^ pattern);
    for (size_t i = 0; i < count; ++i)
        bytes[i] ^= BytesOf(pattern)[i];
}

constexpr uint32_t ColourBytesOf(PixelFormat format)
{
    // Zero bytes in the pattern spare alpha: in memory 0x00FF00FF is FF 00 FF 00, two GrayAlpha
    // pixels. Bgr24 needs all ones, as its three-byte pixels do not keep step with a four-byte
    // pattern.
    return format == PixelFormat::Bgra32 ? 0x00FFFFFF : format == PixelFormat::GrayAlpha ? 0x00FF00FF : 0xFFFFFFFF;
}

ResultCode InvertPalette(PageInfo& page, ProgressRecord&)
{
    XorBytes(MutableBytesOf(page.palette).data(), sizeof(page.palette), ColourBytesOf(PixelFormat::Bgra32));
    return kOk;
}

ResultCode InvertColourBytes(PageInfo& page, ProgressRecord& progress)
{
    CFrameBuffer& frame = *page.frame;
    // The whole frame is visited, blank rows too, since their zeros change when inverted.
    return ForEachRow(frame, BoundsOf(frame), LockFlags::ReadWrite, progress, OnCancel::GoOn,
                      [&, pixelBytes = BytesPerPixel(page.format)](const RowPiece& piece) {
                          XorBytes(piece.data, size_t{piece.count} * pixelBytes, ColourBytesOf(page.format));
                      });
}

} // namespace

InvertRoutine SelectInvertRoutine(PixelFormat format, PixelFormat& needed)
{
    needed = IsRaster(format) ? format : PixelFormat::Bgra32;
    if (needed != format)
        return nullptr;
    return IsIndexed(format) ? InvertPalette : InvertColourBytes;
}

void ReorderChannels(uint8_t* pixels, uint32_t count, uint32_t step, PageOpCode order)
{
    if (order == PageOpCode::SwapBlueRed && step == BytesPerPixel(PixelFormat::Bgr24))
        return SwapRedAndBlue(pixels, pixels, count);
    // Only codes that pass IsChannelOrder have a row in the table.
    const auto [first, second, third] = kChannelOrders[ToUnderlying(order)];
    for (; count != 0; --count, pixels += step)
    {
        // All three bytes are read before one is written, as the pixel is its own source.
        // RotateChannelsUp has the order 2, 0, 1 and turns 10, 20, 30 into 30, 10, 20.
        const uint8_t reordered[] = {pixels[first], pixels[second], pixels[third]};
        std::ranges::copy(reordered, pixels);
    }
}

ResultCode ReorderPageChannels(PageInfo& page, PageOpCode order, ProgressRecord& progress)
{
    if (IsIndexed(page.format))
    {
        ScopedProgress report(progress, kPaletteSize, 1);
        ReorderChannels(MutableBytesOf(page.palette).data(), kPaletteSize, sizeof(RgbQuad), order);
        report.Step(kPaletteSize);
        return kOk;
    }
    if (!IsTrueColour(page.format) || order == PageOpCode::KeepChannels)
        return kOk;
    // Blank rows stay blank in any order of channels.
    return ForEachRow(
        *page.frame, WrittenBoundsOf(*page.frame), LockFlags::ReadWrite, progress, OnCancel::GoOn,
        [&](const RowPiece& piece) { ReorderChannels(piece.data, piece.count, BytesPerPixel(page.format), order); });
}
