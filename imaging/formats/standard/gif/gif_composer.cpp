/*
 * Turns the images of a GIF file into whole pages, each as the screen looks once that image is
 * drawn. A page gets its palette, then the canvas left by earlier images, then the decoded pixels,
 * and the image's disposal decides what the next page starts from. Images must go through one
 * PageComposer in file order, because the canvas is handed on from page to page. Pages may have
 * different colour tables, so copied pixels are mapped to the new table first.
 */
#include "imaging/formats/standard/gif/gif_composer.h"

#include "imaging/colour/palette.h"
#include "imaging/formats/standard/gif/gif_lzw_decoder.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/rgb_triples.h"

#include <numeric>

namespace
{

// What an image is drawn over: an earlier page, with a part of it wiped.
struct Canvas
{
    // Not owned: points to one of the caller's pages, which must keep its pixels while later pages
    // are copied from it. Null until an image has left a canvas.
    PageInfo* page = nullptr;
    Rect wiped;
};

// Reads from the current position. The low three bits of `flags` give the size: 7 means 8 bits, so
// 256 triples.
ResultCode ReadColourTable(GifInput& input, uint8_t flags, Palette& palette)
{
    RgbTriples buffer;
    const MutableByteSpan triples = MutableByteSpan(buffer).first(GifTableSize(flags) * kTripleSize);
    if (!input.ReadAll(triples))
        return input.Shortfall();
    // Clears the colours of the global table, which would otherwise remain beyond the end of a
    // shorter local one.
    palette = {};
    UnpackTriples(triples, palette);
    return kOk;
}

// A file without a global table gets black and white, as the standard recommends, and then greys.
ResultCode Gif_LoadGlobalPalette(GifInput& input, const GifStructure& file, Palette& palette)
{
    // Position 0 means no table, as the file's signature stands there.
    if (file.globalTablePosition != 0)
        return input.SeekTo(file.globalTablePosition) ? ReadColourTable(input, file.flags, palette) : input.Shortfall();
    Palette_FillGrayRamp(palette);
    palette[1] = kWhiteEntry;
    return kOk;
}

// Clips the rectangle to the page. The fill reports to a record of its own and goes on despite a
// cancel, so it does not disturb the row count of the decoding.
ResultCode Gif_FillRect(PageInfo& page, const Rect& rect, uint8_t index)
{
    const Rect area = CommonPart(rect, page.Bounds());
    ProgressRecord silent;
    return ForEachRow(*page.frame, area, LockFlags::ReadWrite, silent, OnCancel::GoOn,
                      [&](const RowPiece& piece) { std::fill_n(piece.data, piece.count, index); });
}

// The indices that the picture holds.
ResultCode FindUsedIndices(PageInfo& page, std::array<bool, kPaletteSize>& used)
{
    // The caller passes an array that it has not initialised.
    used = {};
    MovingLock rows(*page.frame, LockFlags::Read);
    for (uint32_t y = 0; y < page.Height(); ++y)
    {
        RETURN_IF_FAILED(rows.MoveToRow(y));
        for (const uint8_t index : ByteSpan(rows.data, page.Width()))
            used[index] = true;
    }
    return kOk;
}

// Keeps the colours of pixels that move under another table. A colour that the table lacks takes an entry beyond the
// image's colours while there is one, and the nearest colour after that. None of them becomes transparent by that.
IndexMap MapBetweenTables(const PageInfo& from, PageInfo& to, const std::array<bool, kPaletteSize>& used)
{
    IndexMap map;
    std::iota(map.begin(), map.end(), 0);
    // A reference, so added colours also raise the page's own colour count, and later indices of
    // the same colour find them.
    uint32_t& count = to.header.biClrUsed;
    for (uint32_t index = 0; index < kPaletteSize; ++index)
    {
        if (!used[index])
            continue;
        const RgbQuad colour = from.palette[index];
        // A transparent pixel stays transparent if the target has such an index; otherwise it is
        // matched by its colour.
        if (index == from.transparent && to.transparent < kPaletteSize)
        {
            map[index] = static_cast<uint8_t>(to.transparent);
            continue;
        }
        if (index < count && index != to.transparent && ColorDistance(colour, to.palette[index]) == 0)
            continue;
        NearestEntry nearest;
        for (uint32_t candidate = 0; candidate < count; ++candidate)
        {
            if (candidate != to.transparent)
                nearest.Offer(candidate, ColorDistance(colour, to.palette[candidate]));
        }
        // With 4 colours and transparent index 4, the new colour goes to entry 5 and the count
        // becomes 6.
        const uint32_t spare = count == to.transparent ? count + 1 : count; // a transparent index beyond the table
        if (nearest.distance != 0 && spare < kPaletteSize)
        {
            count = spare;
            nearest.index = static_cast<uint8_t>(count);
            to.palette[count++] = colour;
        }
        map[index] = nearest.index;
    }
    return map;
}

ResultCode CopyPicture(PageInfo& from, PageInfo& to)
{
    IndexMap map;
    std::iota(map.begin(), map.end(), 0);
    // With equal palettes the map stays the identity, and the scan of the picture is saved.
    if (from.palette != to.palette)
    {
        std::array<bool, kPaletteSize> used;
        RETURN_IF_FAILED(FindUsedIndices(from, used));
        map = MapBetweenTables(from, to, used);
    }
    MovingLock source(*from.frame, LockFlags::Read);
    MovingLock target(*to.frame, LockFlags::Write);
    for (uint32_t y = 0; y < to.Height(); ++y)
    {
        RETURN_IF_FAILED(source.MoveToRow(y));
        RETURN_IF_FAILED(target.MoveToRow(y));
        std::transform(source.data, source.data + to.Width(), target.data, [&](uint8_t index) { return map[index]; });
    }
    // Unlocks explicitly so that a failure to do so reaches the caller.
    return target.Unlock();
}

class PageComposer
{
public:
    PageComposer(GifInput& input, const GifStructure& file, const Palette& globalPalette, RowProgress& progress)
        : m_input(input), m_file(file), m_globalPalette(globalPalette), m_progress(progress)
    {
    }

    ResultCode Compose(const GifImageRecord& image, PageInfo& page)
    {
        if (!HoldsPixels(page, PixelFormat::Indexed, m_file.width, m_file.height))
            return kFormatInvalidArgument;
        // The count must be set before PaintCanvas, which may add colours after it.
        page.palette = m_globalPalette;
        page.header.biClrUsed = GifTableSize(m_file.TableFlagsOf(image));
        // An image without data gives a page of plain background and leaves the canvas alone, so
        // the next image ignores it.
        if (image.dataPosition == 0)
        {
            RETURN_IF_FAILED(Gif_FillRect(page, page.Bounds(), m_file.backgroundIndex));
            return m_progress.Step();
        }

        // A local table comes first at this position, then the byte with the code size, so the
        // reads must keep this order.
        if (!m_input.SeekTo(image.dataPosition))
            return m_input.Shortfall();
        if (image.HasLocalTable())
            RETURN_IF_FAILED(ReadColourTable(m_input, image.flags, page.palette));
        const int32_t minimumCodeSize = m_input.Byte();
        if (minimumCodeSize == GifInput::kEnd)
            return m_input.Shortfall();

        // Needs the final palette, since the copied pixels are mapped to it, and must precede the
        // decoder, which draws over them.
        RETURN_IF_FAILED(PaintCanvas(image, page));
        RETURN_IF_FAILED(GifLzwDecoder(m_input, image, page, m_progress).Decode(minimumCodeSize));
        Dispose(image, page);
        return kOk;
    }

private:
    ResultCode PaintCanvas(const GifImageRecord& image, PageInfo& page) const
    {
        if (m_canvas.page)
        {
            RETURN_IF_FAILED(CopyPicture(*m_canvas.page, page));
            return Gif_FillRect(page, m_canvas.wiped, m_file.backgroundIndex);
        }
        const std::optional<uint8_t> transparent = image.control.transparentIndex;
        // An opaque first image that covers the page leaves nothing to fill.
        if (image.area == page.Bounds() && !transparent)
            return kOk;
        return Gif_FillRect(page, page.Bounds(), transparent.value_or(m_file.backgroundIndex));
    }

    // What was there before the first image is the background.
    void Dispose(const GifImageRecord& image, PageInfo& page)
    {
        const GifDisposal disposal = image.control.disposal;
        // Keeps the older canvas: if image 1 is to be undone, page 2 starts from page 0 again.
        if (disposal == GifDisposal::Previous && m_canvas.page)
            return;
        const bool wipes = disposal == GifDisposal::Background || disposal == GifDisposal::Previous;
        m_canvas = {&page, wipes ? image.area : Rect{}};
    }

    GifInput& m_input;
    const GifStructure& m_file;
    const Palette& m_globalPalette;
    RowProgress& m_progress;
    Canvas m_canvas;
};

} // namespace

// Composes as many pages as both lists allow, and image i goes to pages[i], which must not be
// null. A failure stops the loop, and the pages finished before it stay marked as decoded.
ResultCode Gif_ComposePages(CStream& stream, const GifStructure& file, PageInfos pages, ProgressRecord& record)
{
    const auto images = file.images.Span().first(std::min<size_t>(pages.size(), file.images.Count()));
    GifInput input(stream, file.spaceAsZero);
    Palette globalPalette;
    RETURN_IF_FAILED(Gif_LoadGlobalPalette(input, file, globalPalette));

    // Summed in 64 bits because the areas of many images may exceed 32; the sums are clamped only
    // for the report interval.
    int64_t columns = 0;
    int64_t rows = 0;
    for (const GifImageRecord& image : images)
    {
        columns += RectWidth(image.area);
        rows += RectHeight(image.area);
    }
    RowProgress progress(record, rows, RowsPerReport(ClampToUInt32(columns), ClampToUInt32(rows)));
    PageComposer composer(input, file, globalPalette, progress);
    for (size_t i = 0; i < images.size(); ++i)
    {
        RETURN_IF_FAILED(composer.Compose(images[i], *pages[i]));
        pages[i]->decodeState = kPageDecoded;
    }
    return kOk;
}
