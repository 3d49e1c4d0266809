/*
 * Turns a page backwards: for each pixel of the new picture it computes a point of the old one,
 * then copies the nearest pixel or blends four. SelectFreeRotateRoutine names the format that
 * RotateFree can work on. RotateFree creates the new frame buffer and hands it to a CRotator built
 * for the pixel size. That works in tiles, each with its own locks, and splits them into blocks,
 * which share the tile's locked source rectangle and one row of background.
 */
#include "imaging/rotate/free_rotation.h"

#include "foundation/checked.h"
#include "imaging/pixels/fill.h"
#include "imaging/pixels/rows.h"
#include "imaging/resample/weights.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Whether pixels need a bounds check is decided for a square of this side at a time.
constexpr int32_t kBlockSide = 32;

struct Position
{
    double x;
    double y;
};

// Widens the box to hold both neighbours of the point on each axis, and one more pixel against rounding.
void BBoxAddPoint(Rect& box, Position point)
{
    // For x = 10.3 the box spans at least 9 to 13. Right and bottom are exclusive, so it holds
    // columns 9 to 12, while blending reads 10 and 11.
    box.left = std::min(box.left, TruncateToPixel(std::floor(point.x) - 1));
    box.top = std::min(box.top, TruncateToPixel(std::floor(point.y) - 1));
    box.right = std::max(box.right, TruncateToPixel(std::ceil(point.x) + 2));
    box.bottom = std::max(box.bottom, TruncateToPixel(std::ceil(point.y) + 2));
}

// Where the pixels of the rotated picture come from.
class Rotation
{
public:
    // The centre needs the new size, and that needs the sine and cosine, so the members must stay
    // declared in this order. The size is that of the box around the turned page: 100 x 50 at 30
    // degrees gives 86.6 + 25 = 111.6, so 112 wide, and 50 + 43.3 = 93.3, so 93 high.
    Rotation(uint32_t width, uint32_t height, double degrees)
        : m_sin(std::sin(degrees * kRadiansPerDegree)), m_cos(std::cos(degrees * kRadiansPerDegree)),
          m_width(static_cast<uint32_t>(width * std::abs(m_cos) + height * std::abs(m_sin) + 0.5)),
          m_height(static_cast<uint32_t>(width * std::abs(m_sin) + height * std::abs(m_cos) + 0.5)),
          m_centre{m_width / 2.0, m_height / 2.0}, m_sourceCentre{width / 2.0, height / 2.0}
    {
    }

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }

    // Turns the pixel's offset from the new centre back into one from the source's centre. With
    // rows counted downwards, 90 degrees turns (-1, 0) into (0, -1): what was above the centre
    // ends up on its left.
    Position SourceOf(int32_t column, int32_t row) const
    {
        const double x = column - m_centre.x;
        const double y = row - m_centre.y;
        return {m_cos * x - m_sin * y + m_sourceCentre.x + 0.5, m_sin * x + m_cos * y + m_sourceCentre.y + 0.5};
    }

    // Holds every source pixel that sampling the rectangle may ask for.
    Rect FootprintOf(const Rect& rect) const
    {
        // The box starts inside out, so that the first point sets all four sides. The mapping
        // keeps lines straight, so the extremes lie at the corner pixels. `rect` must not be
        // empty.
        Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const int32_t row : {rect.top, rect.bottom - 1})
        {
            BBoxAddPoint(box, SourceOf(rect.left, row));
            BBoxAddPoint(box, SourceOf(rect.right - 1, row));
        }
        return box;
    }

private:
    double m_sin;
    double m_cos;
    uint32_t m_width;
    uint32_t m_height;
    Position m_centre;
    Position m_sourceCentre;
};

// Calls `body` with each square of a grid over the area, cut at its edges, until one fails.
template <typename Body>
ResultCode ForEachSquare(const Rect& area, int32_t side, Body body)
{
    for (Rect square = area; square.top < area.bottom; square.top = square.bottom)
    {
        // Adding the smaller of the side and what is left cannot pass the area's edge: 70 rows
        // with a side of 32 give 32, 32 and 6.
        square.bottom = square.top + std::min(side, area.bottom - square.top);
        for (square.left = area.left; square.left < area.right; square.left = square.right)
        {
            square.right = square.left + std::min(side, area.right - square.left);
            RETURN_IF_FAILED(body(square));
        }
    }
    return kOk;
}

template <uint32_t Size, bool Smooth>
class CRotator
{
public:
    CRotator(const Rotation& rotation, const uint8_t* background) : m_rotation(rotation)
    {
        RepeatPixel(m_backgroundRow.data(), kBlockSide, {background, Size});
    }

    ResultCode Run(CFrameBuffer& source, CFrameBuffer& destination, ProgressRecord& record)
    {
        // A turned tile needs a source square of up to its diagonal.
        const auto fitting = static_cast<uint32_t>(source.TileSide() / std::numbers::sqrt2);
        const auto side = static_cast<int32_t>(std::min(fitting, destination.TileSide()));
        const uint32_t blocks =
            DivideRoundingUp(destination.Width(), kBlockSide) * DivideRoundingUp(destination.Height(), kBlockSide);

        ScopedProgress progress(record, blocks, 1);
        // Tiles are whole multiples of a block, so that blocks are cut just at the picture's edges
        // and the steps add up to `blocks`. A source side of 1024 fits 724, which becomes 22
        // blocks or 704 pixels; less than one block is raised to 32.
        return ForEachSquare(BoundsOf(destination), std::max(side / kBlockSide, 1) * kBlockSide,
                             [&](const Rect& tile) { return RotateTile(source, destination, tile, progress); });
    }

private:
    ResultCode RotateTile(CFrameBuffer& source, CFrameBuffer& destination, const Rect& tile, ScopedProgress& progress)
    {
        // RotateBlock and PixelAt rely on m_locked, so it is set before either runs. Where the
        // tile lies wholly off the source nothing is locked, and its blocks take the background
        // without reading m_source.
        m_locked = CommonPart(m_rotation.FootprintOf(tile), BoundsOf(source));
        if (!HasNoPixels(m_locked))
            RETURN_IF_FAILED(m_source.LockRect(source, m_locked, LockFlags::Read));
        ScopedFrameLock target;
        RETURN_IF_FAILED(target.LockRect(destination, tile, LockFlags::Write));
        RETURN_IF_FAILED(ForEachSquare(tile, kBlockSide, [&](const Rect& block) {
            RotateBlock(block, target.Row(block.top - tile.top) + (block.left - tile.left) * Size, target.stride);
            progress.Step();
            return kOk;
        }));
        return target.Unlock();
    }

    void RotateBlock(const Rect& block, uint8_t* pixels, ptrdiff_t stride) const
    {
        const Rect footprint = m_rotation.FootprintOf(block);
        const bool missesSource = HasNoPixels(CommonPart(footprint, m_locked));
        // A block's footprint stays within its tile's, so it goes beyond m_locked just where the
        // source itself ends.
        const bool insideSource = LiesInside(footprint, m_locked);
        for (int32_t y = block.top; y < block.bottom; ++y)
        {
            uint8_t* row = pixels + (y - block.top) * stride;
            if (missesSource)
                std::memcpy(row, m_backgroundRow.data(), RectWidth(block) * Size);
            else if (insideSource)
                SampleRow<false>(RowOf(block, y), row);
            else
                SampleRow<true>(RowOf(block, y), row);
        }
    }

    template <bool Checked>
    void SampleRow(const Rect& run, uint8_t* pixel) const
    {
        for (int32_t x = run.left; x < run.right; ++x, pixel += Size)
        {
            const Position at = m_rotation.SourceOf(x, run.top);
            if constexpr (Smooth)
                Interpolate<Checked>(at, pixel);
            else
                std::memcpy(pixel, PixelAt<Checked>(static_cast<int32_t>(at.x + 0.5), static_cast<int32_t>(at.y + 0.5)),
                            Size);
        }
    }

    template <bool Checked>
    void Interpolate(Position at, uint8_t* pixel) const
    {
        // Unchecked coordinates are not negative, so the cast alone rounds down. Checked ones need
        // floor: -0.25 must give pixel -1 and a fraction of 0.75, where the cast would give pixel
        // 0 and -0.25.
        const auto x = static_cast<int32_t>(Checked ? std::floor(at.x) : at.x);
        const auto y = static_cast<int32_t>(Checked ? std::floor(at.y) : at.y);
        const uint32_t right = static_cast<int32_t>((at.x - x) * kWeightOne + 0.5);
        const uint32_t below = static_cast<int32_t>((at.y - y) * kWeightOne + 0.5);
        const uint8_t* corners[] = {PixelAt<Checked>(x, y), PixelAt<Checked>(x + 1, y), PixelAt<Checked>(x, y + 1),
                                    PixelAt<Checked>(x + 1, y + 1)};
        for (uint32_t i = 0; i < Size; ++i)
        {
            // Blends along both rows, then between them. Each pass scales by kWeightOne, hence the
            // final shift by twice kWeightBits: 100 and 200 at a quarter make 125 times
            // kWeightOne.
            const uint32_t upper = corners[0][i] * (kWeightOne - right) + corners[1][i] * right;
            const uint32_t lower = corners[2][i] * (kWeightOne - right) + corners[3][i] * right;
            pixel[i] = static_cast<uint8_t>((upper * (kWeightOne - below) + lower * below) >> 2 * kWeightBits);
        }
    }

    template <bool Checked>
    const uint8_t* PixelAt(int32_t x, int32_t y) const
    {
        if (Checked && (x < m_locked.left || x >= m_locked.right || y < m_locked.top || y >= m_locked.bottom))
            return m_backgroundRow.data();
        return m_source.Row(y - m_locked.top) + (x - m_locked.left) * Size;
    }

    const Rotation m_rotation;
    // RotateBlock copies as much of this row as a block is wide; PixelAt lends out its first
    // pixel.
    std::array<uint8_t, kBlockSide * Size> m_backgroundRow;
    ScopedFrameLock m_source;
    Rect m_locked;
};

ResultCode RotateFree(const PageInfo& page, const StorageSettings& storage, double degrees, Colour background,
                      PixelOpFlags flags, bool smooth, ProgressRecord& progress, Owned<CFrameBuffer>& rotated)
{
    const Rotation rotation(page.Width(), page.Height(), degrees);
    // `rotated` is set before pixels are written, so after a later failure it holds a partly
    // filled picture.
    RETURN_IF_FAILED(CreatePixelStorage(storage, rotation.Width(), rotation.Height(), BitsPerPixel(page.format),
                                        kRowAlignment, rotated));
    if (!HasFlag(flags, PixelOpFlags::Alpha))
        background |= MakeColour(0, 0, 0, kOpaque);
    const auto pixel = PixelBytesOf(page.format, background);
    return WithPixelSize(BytesPerPixel(page.format), [&](auto size) {
        return smooth ? CRotator<size, true>(rotation, pixel.data()).Run(*page.frame, *rotated, progress)
                      : CRotator<size, false>(rotation, pixel.data()).Run(*page.frame, *rotated, progress);
    });
}

} // namespace

FreeRotateRoutine SelectFreeRotateRoutine(PixelFormat format, PixelFormat& needed, bool smooth)
{
    // Palette indices cannot be blended, so a smooth turn asks for Bgr24, while the nearest pixel
    // can be copied as an index. `needed` is set even when the answer is nullptr, which means that
    // the page is not in that format.
    if (IsIndexed(format))
        needed = smooth ? PixelFormat::Bgr24 : PixelFormat::Indexed;
    else
        needed = IsRaster(format) ? format : PixelFormat::Bgra32;
    return needed == format ? RotateFree : nullptr;
}
