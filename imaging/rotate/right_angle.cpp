#include "imaging/rotate/right_angle.h"

#include "foundation/checked.h"
#include "imaging/pixels/rows.h"
#include "imaging/rotate/flip.h"

#include <bit>

namespace
{

// The side of the square that is transposed at a time, so that its rows and its columns both stay in the cache.
constexpr uint32_t kBlockSide = 64;

constexpr uint32_t kMostMonoTileColumns = 2048;
constexpr uint32_t kMostMonoTileRows = 256;

// A quarter turn is a transposition with one side upside down.
FrameBufLock UpsideDown(FrameBufLock tile)
{
    tile.data = tile.Row(tile.rows - 1);
    tile.stride = -tile.stride;
    return tile;
}

// Three bytes move quicker as four, where there is a fourth to be read and the next pixel overwrites it.
template <uint32_t Size>
void CopyColumn(uint8_t* to, const uint8_t* from, ptrdiff_t stride, uint32_t rows, bool hasNextColumn)
{
    const uint32_t wide = hasNextColumn ? rows - 1 : 0;
    uint32_t y = 0;
#pragma GCC unroll 4
    for (; y < wide; ++y)
        std::memcpy(to + y * Size, from + static_cast<ptrdiff_t>(y) * stride, std::bit_ceil(Size));
    for (; y < rows; ++y)
        std::memcpy(to + y * Size, from + static_cast<ptrdiff_t>(y) * stride, Size);
}

template <uint32_t Size>
void TransposeTiles(const FrameBufLock source, const FrameBufLock destination)
{
    for (uint32_t left = 0; left < source.width; left += kBlockSide)
    {
        const uint32_t right = std::min(left + kBlockSide, source.width);
        for (uint32_t top = 0; top < source.rows; top += kBlockSide)
        {
            const uint32_t rows = std::min(kBlockSide, source.rows - top);
            for (uint32_t x = left; x < right; ++x)
            {
                const uint8_t* from = source.Row(top) + size_t{x} * Size;
                uint8_t* to = destination.Row(x) + size_t{top} * Size;
                CopyColumn<Size>(to, from, source.stride, rows, x + 1 < source.width);
            }
        }
    }
}

// Transposes eight rows of eight bits, the first row in the top byte, by exchanging ever larger corners.
uint64_t TransposeBitSquare(uint64_t bits)
{
    const auto exchange = [&bits](int distance, uint64_t mask) {
        const uint64_t difference = (bits ^ bits >> distance) & mask;
        bits ^= difference ^ difference << distance;
    };
    exchange(7, 0x00AA00AA00AA00AA);
    exchange(14, 0x0000CCCC0000CCCC);
    exchange(28, 0x00000000F0F0F0F0);
    return bits;
}

void TransposeBitTiles(const FrameBufLock source, const FrameBufLock destination)
{
    for (uint32_t top = 0; top < source.rows; top += 8)
    {
        for (uint32_t left = 0; left < source.width; left += 8)
        {
            uint64_t square = 0;
            for (uint32_t y = top; y < top + 8; ++y)
                square = square << 8 | (y < source.rows ? source.Row(y)[left / 8] : 0);
            square = TransposeBitSquare(square);
            for (uint32_t x = left; x < std::min(left + 8, source.width); ++x, square <<= 8)
                destination.Row(x)[top / 8] = static_cast<uint8_t>(square >> 56);
        }
    }
}

void Transpose(const FrameBufLock& source, const FrameBufLock& destination, uint32_t bitsPerPixel)
{
    if (bitsPerPixel == 1)
        TransposeBitTiles(source, destination);
    else
        WithPixelSize(bitsPerPixel / 8, [&](auto size) { TransposeTiles<size>(source, destination); });
}

// The columns of a tile in `frame`, which are its rows in `other`. 1-bit tiles start on bytes.
uint32_t TileColumns(const CFrameBuffer& frame, const CFrameBuffer& other, uint32_t mostMono, uint32_t otherMostMono)
{
    if (frame.BitsPerPixel() != 1)
        return std::max(frame.TileSide(), 1u);
    return std::max(std::min(mostMono, other.MaxRows(otherMostMono)) / 8 * 8, 8u);
}

struct TileShape
{
    uint32_t columns;
    uint32_t rows;
};

// The columns of a source tile are as many as the destination's tiles are high, and its rows as many as theirs are
// wide. Where the source is too narrow or too low for square tiles, the other side grows as far as both frame buffers
// can lock: a picture of a few columns and millions of rows, or of millions of columns and one row, would otherwise
// take millions of tiles.
TileShape ChooseTile(const CFrameBuffer& source, const CFrameBuffer& destination)
{
    TileShape tile{TileColumns(source, destination, kMostMonoTileColumns, kMostMonoTileRows),
                   TileColumns(destination, source, kMostMonoTileRows, kMostMonoTileColumns)};
    if (source.BitsPerPixel() == 1)
        return tile;
    if (tile.columns >= source.Width())
        tile.rows = std::max(tile.rows, std::min(source.MaxRows(tile.columns), destination.MaxColumns(tile.columns)));
    else if (tile.rows >= source.Height())
        tile.columns = std::max(tile.columns, std::min(source.MaxColumns(tile.rows), destination.MaxRows(tile.rows)));
    return tile;
}

Rect TileAt(uint32_t left, uint32_t top, uint32_t width, uint32_t rows)
{
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
            static_cast<int32_t>(top + rows)};
}

template <RightAngle Angle>
ResultCode QuarterTurn(CFrameBuffer& source, CFrameBuffer& destination, ProgressRecord& record)
{
    constexpr bool kLeft = Angle == RightAngle::By90;
    const uint32_t width = source.Width();
    const uint32_t height = source.Height();
    const auto [tileWidth, tileRows] = ChooseTile(source, destination);
    // The destination is new and blank, so source rows that no data reached need not be visited, where its blank
    // pixels can be those of the source.
    const CFrameBuffer::BlankPixel blank = source.Blank();
    const bool sameBlank = blank.IsZero() || destination.SetBlank(blank);
    const CFrameBuffer::RowSpan written = sameBlank ? source.WrittenRows() : CFrameBuffer::RowSpan{0, height};
    const uint32_t tiles = DivideRoundingUp(width, tileWidth) * DivideRoundingUp(height, tileRows);

    MovingLock from(source, LockFlags::Read, tileWidth, tileRows);
    MovingLock to(destination, LockFlags::Write, tileRows, tileWidth);
    ScopedProgress progress(record, tiles > 1 ? tiles : 0, 1);
    for (uint32_t toLeft = 0; toLeft < height; toLeft += tileRows)
    {
        const uint32_t rows = std::min(tileRows, height - toLeft);
        const uint32_t fromTop = kLeft ? toLeft : height - toLeft - rows;
        if (fromTop >= written.bottom || fromTop + rows <= written.top)
        {
            progress.Step(DivideRoundingUp(width, tileWidth));
            continue;
        }
        for (uint32_t fromLeft = 0; fromLeft < width; fromLeft += tileWidth)
        {
            const uint32_t columns = std::min(tileWidth, width - fromLeft);
            RETURN_IF_FAILED(from.MoveTo(TileAt(fromLeft, fromTop, columns, rows)));
            RETURN_IF_FAILED(to.MoveTo(TileAt(toLeft, kLeft ? width - fromLeft - columns : fromLeft, rows, columns)));
            if constexpr (kLeft)
                Transpose(from, UpsideDown(to), source.BitsPerPixel());
            else
                Transpose(UpsideDown(from), to, source.BitsPerPixel());
            progress.Step();
        }
    }
    return to.Unlock();
}

constexpr RotateRoutine Rotate90 = QuarterTurn<RightAngle::By90>;
constexpr RotateRoutine Rotate270 = QuarterTurn<RightAngle::By270>;

ResultCode HalfTurn(CFrameBuffer& frame, CFrameBuffer&, ProgressRecord& progress)
{
    return Rotate180(frame, progress);
}

} // namespace

RotateRoutine SelectRotateRoutine(PixelFormat format, PixelFormat& needed, RightAngle angle)
{
    constexpr RotateRoutine kRoutines[] = {Rotate90, HalfTurn, Rotate270};
    const bool served = IsRaster(format) && angle <= RightAngle::By270;
    needed = served ? format : PixelFormat::Bgra32;
    return served ? kRoutines[ToUnderlying(angle)] : nullptr;
}
