/*
 * Copies or blends a rectangle between two pages in one of two ways: by converting rows of pixels,
 * or by remapping palette indices. SelectBlitRoutine picks the way from the two formats. A blit
 * first clips the rectangle to both pages, and treats an empty result as success. When indices are
 * remapped for a blit, the palette and the index map are settled before the first pixel is
 * written. ForEachRowPair then locks matching pieces of both frames and hands them to a row
 * function.
 */
#include "imaging/pixels/blit.h"

#include "imaging/colour/palette.h"
#include "imaging/pixels/mono.h"
#include "imaging/pixels/row_converters.h"
#include "imaging/pixels/rows.h"

#include <numeric>

namespace
{

using UsedIndices = std::array<bool, kPaletteSize>;

std::optional<BlitRects> ClipToPages(const PageInfo& destination, const PageInfo& source, const Rect* rect,
                                     int32_t sourceX, int32_t sourceY)
{
    const Rect bounds = BoundsOf(*destination.frame);
    return ClipBlitRects(bounds, BoundsOf(*source.frame), rect ? *rect : bounds, sourceX, sourceY);
}

// Calls `body` with the same columns of each pair of rows: (destination, source, first, count), `first` counted from
// the rectangles' left. Rows wider than one lock of either frame should cover come in pieces. A piece of a 1-bit frame
// starts with the byte that holds its first pixel.
template <typename Body>
ResultCode ForEachRowPair(CFrameBuffer& destination, LockFlags destinationFlags, CFrameBuffer& source,
                          const BlitRects& rects, ProgressRecord& record, Body body)
{
    const uint32_t width = RectWidth(rects.destination);
    const uint32_t pieceColumns = std::min(destination.PieceColumns(width), source.PieceColumns(width));
    // A 1-bit piece may begin up to 7 columns before its first pixel, because it starts on a whole
    // byte. For a first pixel at column 15 it starts at column 8, so the lock has to cover 7
    // columns more.
    const auto lockColumns = [&](const CFrameBuffer& frame) {
        return frame.BitsPerPixel() == 1 ? pieceColumns + 7 : pieceColumns;
    };
    MovingLock toPiece(destination, destinationFlags, lockColumns(destination));
    MovingLock fromPiece(source, LockFlags::Read, lockColumns(source));
    ScopedProgress progress(record, rects.destination);
    for (int32_t y = 0; y < rects.destination.bottom - rects.destination.top; ++y)
    {
        for (uint32_t first = 0; first < width; first += pieceColumns)
        {
            const uint32_t count = std::min(pieceColumns, width - first);
            // The source comes first: a destination piece that is locked for writing is stored even if it was never
            // filled.
            RETURN_IF_FAILED(
                fromPiece.MoveTo(StartOnByte(source, PieceOf(rects.source, rects.source.top + y, first, count))));
            RETURN_IF_FAILED(toPiece.MoveTo(
                StartOnByte(destination, PieceOf(rects.destination, rects.destination.top + y, first, count))));
            body(toPiece.data, fromPiece.data, first, count);
            // Unlocking by hand lets a failure end the copy before the row is counted as done.
            RETURN_IF_FAILED(toPiece.Unlock());
        }
        progress.Step();
    }
    return kOk;
}

ResultCode BlitConvert(PageInfo& destination, const PageInfo& source, const Rect* rect, int32_t sourceX,
                       int32_t sourceY, PixelOpFlags flags, ProgressRecord& progress)
{
    const auto rects = ClipToPages(destination, source, rect, sourceX, sourceY);
    if (!rects)
        return kOk;
    const bool blend = HasFlag(flags, PixelOpFlags::Alpha) && HasAlpha(source.format);
    const RowConverter convert = SelectRowConverter(destination.format, source.format, blend);
    if (!convert)
        return kImgInvalidPageFormat;
    return ForEachRowPair(*destination.frame, blend ? LockFlags::ReadWrite : LockFlags::Write, *source.frame, *rects,
                          progress, [&](uint8_t* to, const uint8_t* from, uint32_t first, uint32_t count) {
                              // The source column goes along because a piece of a Mono source
                              // starts on a byte: for column 13 the first pixel is bit 13 % 8 = 5
                              // of `from`, counted from the most significant.
                              convert(to, from, count, rects->source.left + first, &source.palette);
                          });
}

ResultCode FindUsedIndices(const PageInfo& source, const Rect& rect, UsedIndices& used)
{
    if (source.format == PixelFormat::Mono)
    {
        std::optional<bool> onlyBit;
        RETURN_IF_FAILED(Mono_RegionColors(*source.frame, rect, onlyBit));
        // An empty `onlyBit` differs from both true and false, so both indices are marked. If it
        // holds true, only index 1 is; if false, only index 0.
        used[0] = onlyBit != true;
        used[1] = onlyBit != false;
        return kOk;
    }
    ProgressRecord silent;
    return ForEachRow(*source.frame, rect, LockFlags::Read, silent, OnCancel::GoOn, [&](const RowPiece& piece) {
        for (const uint8_t index : std::span(piece.data, piece.count))
            used[index] = true;
    });
}

// Finds or makes a place in the destination's palette for each colour that the source rectangle shows.
ResultCode MapIndices(PageInfo& destination, const PageInfo& source, const Rect& rect, PixelOpFlags flags,
                      IndexMap& map)
{
    UsedIndices used{};
    RETURN_IF_FAILED(FindUsedIndices(source, rect, used));

    // Only the shown colours are packed together, so that unused source entries take no room in
    // the destination's palette. With indices 3 and 7 in use, `colours[0]` is entry 3,
    // `colours[1]` is entry 7 and `count` is 2.
    Palette colours;
    uint32_t count = 0;
    for (uint32_t i = 0; i < kPaletteSize; ++i)
    {
        if (used[i])
            colours[count++] = source.palette[i];
    }

    IndexMap places{};
    const MergeFlags merge = HasFlag(flags, PixelOpFlags::NearestColour) ? MergeFlags::Approximate : MergeFlags::None;
    if (!Palette_MergeColors(destination.palette, destination.header.biClrUsed, std::span(colours).first(count),
                             PaletteCapacity(destination.format), places, merge))
        return kImgInvalidColour;

    // Undoes the packing in the same ascending order: in that example `map[3]` takes `places[0]`
    // and `map[7]` takes `places[1]`. Unused indices get 0, which is not looked up as long as the
    // same rectangle is copied.
    for (uint32_t i = 0, next = 0; i < kPaletteSize; ++i)
        map[i] = used[i] ? places[next++] : 0;
    return kOk;
}

template <PixelFormat Destination, PixelFormat Source>
ResultCode CopyIndices(PageInfo& destination, const PageInfo& source, const BlitRects& rects, const IndexMap& map,
                       ProgressRecord& progress)
{
    const auto mapRow = [&](uint8_t* to, const uint8_t* from, uint32_t first, uint32_t count) {
        // The rectangles need not line up within a byte, so each side has its own bit offset.
        // Destination column 10 gives 2 and source column 5 gives 5. Byte-wide pixels ignore
        // these.
        const uint32_t toBit = (rects.destination.left + first) % 8;
        const uint32_t fromBit = (rects.source.left + first) % 8;
        for (uint32_t x = 0; x < count; ++x)
        {
            const uint8_t index = map[Source == PixelFormat::Mono ? BitAt(from, fromBit + x) : from[x]];
            if constexpr (Destination == PixelFormat::Mono)
                PutBit(to, toBit + x, index != 0);
            else
                to[x] = index;
        }
    };
    // A Mono byte can also hold pixels outside the rectangle, so it must be read before bits in it
    // are changed.
    return ForEachRowPair(*destination.frame, LockFlags::ReadWrite, *source.frame, rects, progress, mapRow);
}

template <PixelFormat Destination, PixelFormat Source>
ResultCode BlitIndices(PageInfo& destination, const PageInfo& source, const Rect* rect, int32_t sourceX,
                       int32_t sourceY, PixelOpFlags flags, ProgressRecord& progress)
{
    const auto rects = ClipToPages(destination, source, rect, sourceX, sourceY);
    if (!rects)
        return kOk;
    IndexMap map;
    // A palette without room ends the blit here, with the pixels untouched.
    RETURN_IF_FAILED(MapIndices(destination, source, rects->source, flags, map));
    return CopyIndices<Destination, Source>(destination, source, *rects, map, progress);
}

constexpr BlitRoutine BlitMonoToMono = BlitIndices<PixelFormat::Mono, PixelFormat::Mono>;
constexpr BlitRoutine BlitMonoToIndexed = BlitIndices<PixelFormat::Indexed, PixelFormat::Mono>;
constexpr BlitRoutine BlitIndexedToIndexed = BlitIndices<PixelFormat::Indexed, PixelFormat::Indexed>;

// Clips one axis, whose pictures start at 0. Wide arithmetic, since callers may pass any origin.
bool ClipAxis(int32_t& first, int32_t& end, int32_t& sourceFirst, int32_t destinationSize, int32_t sourceSize)
{
    // The distance from destination to source stays the same through clipping. With first -5, end
    // 20, source start 0 and sizes 100 and 10, `shift` is 5, and the range becomes 0 to 5, reading
    // from source column 5.
    const int64_t shift = int64_t{sourceFirst} - first;
    const int64_t clippedFirst = std::max<int64_t>({first, 0, -shift});
    const int64_t clippedEnd = std::min<int64_t>({end, destinationSize, sourceSize - shift});
    if (clippedFirst >= clippedEnd)
        return false;
    // The narrowing loses nothing: a range that is not empty lies between 0 and the destination
    // size, and its shifted start lies within the source.
    first = static_cast<int32_t>(clippedFirst);
    end = static_cast<int32_t>(clippedEnd);
    sourceFirst = static_cast<int32_t>(clippedFirst + shift);
    return true;
}

} // namespace

// A null result names, in the needed formats, what one of the pages must become before asking
// again. Vector into Indexed takes two such steps: the source becomes Bgra32, then the destination
// does too, and BlitConvert is returned.
BlitRoutine SelectBlitRoutine(PixelFormat destination, PixelFormat& neededDestination, PixelFormat source,
                              PixelFormat& neededSource)
{
    neededDestination = destination;
    neededSource = source;
    if (!IsRaster(destination))
        neededDestination = PixelFormat::Bgra32;
    else if (destination == PixelFormat::Mono && source == PixelFormat::Mono)
        return BlitMonoToMono;
    else if (destination == PixelFormat::Mono)
        neededDestination = PixelFormat::Bgr24;
    else if (!IsRaster(source))
        neededSource = PixelFormat::Bgra32;
    else if (destination != PixelFormat::Indexed)
        return BlitConvert;
    else if (IsIndexed(source))
        return source == PixelFormat::Mono ? BlitMonoToIndexed : BlitIndexedToIndexed;
    else
        neededDestination = TrueColourFor(source);
    return nullptr;
}

ResultCode CopyPixelValues(PageInfo& destination, const PageInfo& source, int32_t sourceX, int32_t sourceY,
                           ProgressRecord& progress)
{
    if (!IsIndexed(source.format))
        return BlitConvert(destination, source, nullptr, sourceX, sourceY, PixelOpFlags::None, progress);
    const auto rects = ClipToPages(destination, source, nullptr, sourceX, sourceY);
    if (!rects)
        return kOk;
    IndexMap same;
    std::iota(same.begin(), same.end(), uint8_t{0});
    // Only the source format is looked at, so the destination must already have the same one, or
    // its rows would be written with the wrong pixel size.
    const auto copy = source.format == PixelFormat::Mono ? CopyIndices<PixelFormat::Mono, PixelFormat::Mono>
                                                         : CopyIndices<PixelFormat::Indexed, PixelFormat::Indexed>;
    return copy(destination, source, *rects, same, progress);
}

std::optional<BlitRects> ClipBlitRects(const Rect& destinationBounds, const Rect& sourceBounds, const Rect& rect,
                                       int32_t sourceX, int32_t sourceY)
{
    Rect to = rect;
    // Only the right and bottom of the bounds are read, since both pictures start at 0. `sourceX`
    // and `sourceY` move along with the clipped corner, so the source rectangle can be rebuilt
    // from them and the clipped size.
    if (!ClipAxis(to.left, to.right, sourceX, destinationBounds.right, sourceBounds.right) ||
        !ClipAxis(to.top, to.bottom, sourceY, destinationBounds.bottom, sourceBounds.bottom))
        return std::nullopt;
    return BlitRects{to, {sourceX, sourceY, sourceX + (to.right - to.left), sourceY + (to.bottom - to.top)}};
}
