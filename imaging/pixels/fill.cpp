/*
 * Fills part of a page with one colour, or one channel with one value. The selectors return null
 * and the format to convert to when a page cannot take the fill as it is. FillPixels clips the
 * area, turns the colour into the page's own pixel value, and then sets bits, whole pixels or the
 * colour bytes beside alpha. The channel fills write the palette of an indexed page and the pixels
 * of others.
 */
#include "imaging/pixels/fill.h"

#include "imaging/colour/palette.h"
#include "imaging/pixels/mono.h"
#include "imaging/pixels/rows.h"

namespace
{

// Pieces after the first start on a byte, at the run's first column or after it.
ResultCode FillBits(CFrameBuffer& frame, const Rect& area, bool bit, ProgressRecord& progress)
{
    const Rect bytes = StartOnByte(frame, area);
    // With the area starting at column 13, the byte starts at column 8 and `lead` is 5: the first
    // piece skips 5 bits, which keep their values, and a later piece skips none.
    const auto lead = static_cast<uint32_t>(area.left - bytes.left);
    return ForEachRow(frame, bytes, LockFlags::ReadWrite, progress, OnCancel::Abort, [&](const RowPiece& piece) {
        const uint32_t first = std::max(lead, piece.first) - piece.first;
        BitRun(first, piece.count - first).Fill(piece.data, bit);
    });
}

// One run of the pixel serves every piece of every row.
ResultCode FillWholePixels(CFrameBuffer& frame, const Rect& area, ByteSpan pixel, ProgressRecord& progress)
{
    const uint32_t runPixels = frame.PieceColumns(RectWidth(area));
    const CMemBlock run(size_t{runPixels} * pixel.size());
    if (!run)
        return kImgOutOfMemory;
    RepeatPixel(run.Data(), runPixels, pixel);
    return ForEachRow(frame, area, LockFlags::Write, progress, OnCancel::Abort, [&](const RowPiece& piece) {
        std::memcpy(piece.data, run.Data(), size_t{piece.count} * pixel.size());
    });
}

ResultCode FillKeepingAlpha(CFrameBuffer& frame, const Rect& area, ByteSpan pixel, ProgressRecord& progress)
{
    return ForEachRow(frame, area, LockFlags::ReadWrite, progress, OnCancel::Abort, [&](const RowPiece& piece) {
        uint8_t* at = piece.data;
        for (uint32_t x = piece.count; x != 0; --x, at += pixel.size())
            std::copy(pixel.begin(), pixel.end() - 1, at);
    });
}

ResultCode FillPixels(PageInfo& page, const Rect* rect, Colour colour, PixelOpFlags flags, ProgressRecord& progress)
{
    // An empty area ends the fill before the colour is resolved, so a fill that covers nothing
    // leaves the palette as it was.
    const Rect area = ClipToFrame(*page.frame, rect);
    if (HasNoPixels(area))
        return kOk;
    RETURN_IF_FAILED(Page_ResolveColour(page, colour, flags));

    const auto bytes = PixelBytesOf(page.format, colour);
    const ByteSpan pixel(bytes.data(), BytesPerPixel(page.format));
    if (page.format == PixelFormat::Mono)
        return FillBits(*page.frame, area, bytes[0] & 1, progress);
    if (HasAlpha(page.format) && !HasFlag(flags, PixelOpFlags::Alpha))
        return FillKeepingAlpha(*page.frame, area, pixel, progress);
    return FillWholePixels(*page.frame, area, pixel, progress);
}

ResultCode FillChannelPalette(PageInfo& page, Channel channel, const Rect* rect, uint8_t value, ProgressRecord&)
{
    // A palette entry colours pixels all over the page, so a part of the page cannot be changed
    // alone.
    if (rect && *rect != page.Bounds())
        return kImgInvalidArgument;
    for (RgbQuad& entry : std::span(page.palette).first(PaletteCapacity(page.format)))
        MutableBytesOf(entry)[ToUnderlying(channel)] = value;
    return kOk;
}

ResultCode FillChannelPixels(PageInfo& page, Channel channel, const Rect* rect, uint8_t value, ProgressRecord& progress)
{
    const Rect area = ClipToFrame(*page.frame, rect);
    const size_t step = BytesPerPixel(page.format);
    // Alpha is the last byte of a pixel, at offset 1 in GrayAlpha and 3 in Bgra32.
    const size_t offset = channel == Channel::Alpha ? step - 1 : ToUnderlying(channel);
    return ForEachRow(*page.frame, area, LockFlags::ReadWrite, progress, OnCancel::GoOn, [=](const RowPiece& piece) {
        for (size_t i = offset, end = piece.count * step; i < end; i += step)
            piece.data[i] = value;
    });
}

// The nearest format that has the channel.
PixelFormat FormatWithChannel(PixelFormat format, Channel channel)
{
    if (!IsRaster(format))
        return PixelFormat::Bgra32;
    if (channel == Channel::Alpha)
        return IsGray(format) ? PixelFormat::GrayAlpha : PixelFormat::Bgra32;
    // Blue passes on a grey page, which stays grey; green and red call for Bgr24, or Bgra32 if
    // there is alpha.
    if (channel != Channel::Blue && IsGray(format))
        return TrueColourFor(format);
    return format;
}

} // namespace

FillRoutine SelectFillRoutine(PixelFormat format, PixelFormat& needed)
{
    needed = format;
    return IsRaster(format) ? FillPixels : nullptr;
}

FillChannelRoutine SelectFillChannelRoutine(PixelFormat format, PixelFormat& needed, Channel channel)
{
    needed = FormatWithChannel(format, channel);
    // For a channel out of range the result is null even if `needed` equals `format`.
    if (needed != format || channel > Channel::Alpha)
        return nullptr;
    return IsIndexed(format) ? FillChannelPalette : FillChannelPixels;
}

void RepeatPixel(uint8_t* pixels, size_t count, ByteSpan pixel)
{
    // The first copy below writes a whole pixel whatever the count, which would overrun an empty
    // run.
    if (count == 0)
        return;
    std::ranges::copy(pixel, pixels);
    const size_t total = count * pixel.size();
    // The filled part is the source of the next copy. For 5 pixels of 3 bytes, `done` goes 3, 6,
    // 12, and the last copy takes the 3 bytes that are left. Copying at most `done` bytes keeps
    // the two ranges apart.
    for (size_t done = pixel.size(); done < total; done *= 2)
        std::memcpy(pixels + done, pixels, std::min(done, total - done));
}

std::array<uint8_t, 4> PixelBytesOf(PixelFormat format, Colour resolved)
{
    const RgbQuad quad = ToRgbQuad(resolved);
    return {quad.blue, format == PixelFormat::GrayAlpha ? quad.reserved : quad.green, quad.red, quad.reserved};
}

ResultCode Page_ResolveColour(PageInfo& page, Colour& colour, PixelOpFlags flags)
{
    if (IsTrueColour(page.format))
        return kOk;
    // Grey pages pass no palette and 256 levels, so `biClrUsed` plays no part for them.
    uint32_t grayLevels = kPaletteSize;
    const bool indexed = IsIndexed(page.format);
    return Palette_ColorToPixel(colour, ColourModeOf(flags), indexed ? &page.palette : nullptr,
                                indexed ? page.header.biClrUsed : grayLevels, PaletteCapacity(page.format));
}
