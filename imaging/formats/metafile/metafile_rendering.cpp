// Rendering a metafile into pixels, in bands of as many rows as the target can lock at once, and rows wider than that
// in pieces of columns.
#include "imaging/formats/metafile/metafile_picture.h"
#include "imaging/gdi/dib_surface.h"
#include "imaging/pixels/alpha.h"
#include "imaging/pixels/row_converters.h"
#include "imaging/pixels/rows.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

namespace
{

constexpr size_t kBandPixelBytes = 3; // the bands are Bgr24, or 1-bit for a 1-bit target

// Fills `bytes` with copies of `unit`, in blocks that double.
void Repeat(uint8_t* bytes, size_t count, std::span<const uint8_t> unit)
{
    size_t done = std::min(unit.size(), count);
    std::memcpy(bytes, unit.data(), done);
    for (; done < count; done += std::min(done, count - done))
        std::memcpy(bytes + done, bytes, std::min(done, count - done));
}

// The rows of a band lie in one block of memory, which the picture is played into over its ground; what differs from
// the ground afterwards is what the picture drew on. The ground is the same in every row, so a few rows of it serve
// to paint and to compare the whole band.
class Band
{
public:
    Band(Colour ground) : m_ground(ground) {}

    // False when GDI fails or memory is short.
    [[nodiscard]] bool Create(uint32_t columns, uint32_t rows, PixelFormat format, const Palette* palette)
    {
        if (!m_surface.Create(nullptr, columns, rows, format, palette))
            return false;
        m_step = static_cast<size_t>(std::abs(m_surface.Frame().Stride()));
        m_rows = rows;
        const uint32_t groundRows = std::clamp<uint32_t>(static_cast<uint32_t>(kGroundBytes / m_step), 1, rows);
        m_groundBytes = m_step * groundRows;
        m_groundRows = CMemBlock(m_groundBytes);
        if (!m_groundRows)
        {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        GdiFillSolidRect(m_surface.Dc(), 0, 0, static_cast<int>(columns), static_cast<int>(groundRows),
                         m_ground & ~kNoColour);
        GdiFlush();
        std::memcpy(m_groundRows.Data(), m_surface.Row(groundRows - 1), m_groundBytes);
        return true;
    }

    const uint8_t* Row(uint32_t y) const { return m_surface.Row(y); }

    // Answers the rows of the piece that the picture drew on, and when that is one row, its columns, on whole bytes of
    // a 1-bit band.
    Rect Play(const PageInfo& picture, const Rect& piece)
    {
        Repeat(Lowest(), m_step * m_rows, Ground());
        const RECT whole{-piece.left, -piece.top, picture.header.biWidth - piece.left,
                         picture.header.biHeight - piece.top};
        PlayEnhMetaFile(m_surface.Dc(), static_cast<HENHMETAFILE>(picture.metafile), &whole);
        GdiFlush();

        // The band is bottom-up: its last rows come first in memory.
        const uint32_t rows = RectHeight(piece);
        const std::span<const uint8_t> band(Lowest() + m_step * (m_rows - rows), m_step * rows);
        const size_t first = FirstDifference(band);
        if (first == band.size())
            return {};
        const size_t last = LastDifference(band);
        const auto rowOf = [&](size_t offset) { return rows - 1 - static_cast<uint32_t>(offset / m_step); };
        const Rect drawnRows{0, static_cast<int32_t>(rowOf(last)), static_cast<int32_t>(RectWidth(piece)),
                             static_cast<int32_t>(rowOf(first) + 1)};
        if (RectHeight(drawnRows) > 1)
            return drawnRows;
        const uint32_t bits = m_surface.Frame().BitsPerPixel();
        const auto columnOf = [&](size_t offset) { return static_cast<uint32_t>(offset % m_step * 8 / bits); };
        const uint32_t left = columnOf(first) / kColumnsOfAByte * kColumnsOfAByte;
        const uint32_t right = RoundUp(columnOf(last) + 1, kColumnsOfAByte);
        // A record that draws past the picture's right edge can reach the columns of the band beyond a narrower last
        // piece; they are none of the piece's.
        const Rect drawn = CommonPart(
            {static_cast<int32_t>(left), drawnRows.top, static_cast<int32_t>(right), drawnRows.bottom}, drawnRows);
        return HasNoPixels(drawn) ? Rect{} : drawn;
    }

private:
    static constexpr uint32_t kColumnsOfAByte = 8;
    static constexpr size_t kGroundBytes = 64 * 1024;
    using Word = uint64_t;

    uint8_t* Lowest() const { return m_surface.Row(m_rows - 1); }
    std::span<const uint8_t> Ground() const { return {m_groundRows.Data(), m_groundBytes}; }

    // The first byte of rows that differs from the ground, or the size; equal bytes are passed a word at a time.
    size_t FirstDifference(std::span<const uint8_t> rows) const
    {
        for (size_t start = 0; start < rows.size(); start += m_groundBytes)
        {
            const uint8_t* a = rows.data() + start;
            const uint8_t* b = m_groundRows.Data();
            const size_t count = std::min(m_groundBytes, rows.size() - start);
            size_t i = 0;
            while (i + sizeof(Word) <= count && std::memcmp(a + i, b + i, sizeof(Word)) == 0)
                i += sizeof(Word);
            while (i < count && a[i] == b[i])
                ++i;
            if (i < count)
                return start + i;
        }
        return rows.size();
    }

    // The last such byte, where there is one.
    size_t LastDifference(std::span<const uint8_t> rows) const
    {
        for (size_t end = rows.size(); end > 0;)
        {
            const size_t start = (end - 1) / m_groundBytes * m_groundBytes;
            const uint8_t* a = rows.data() + start;
            const uint8_t* b = m_groundRows.Data();
            size_t i = end - start;
            while (i >= sizeof(Word) && std::memcmp(a + i - sizeof(Word), b + i - sizeof(Word), sizeof(Word)) == 0)
                i -= sizeof(Word);
            while (i > 0 && a[i - 1] == b[i - 1])
                --i;
            if (i > 0)
                return start + i - 1;
            end = start;
        }
        return 0;
    }

    Colour m_ground; // what is painted under the picture
    CDibSurface m_surface;
    CMemBlock m_groundRows; // the first rows of the band, painted
    size_t m_groundBytes = 0;
    size_t m_step = 0;
    uint32_t m_rows = 0;
};

// Copies the first of `rows` rows `stride` apart, with what pads it, into the others, in blocks that double, so that
// a band of millions of short rows costs its bytes and not a call a row.
void RepeatFirstRow(uint8_t* first, ptrdiff_t stride, uint32_t rows)
{
    const auto lowest = [&](uint32_t top, uint32_t count) {
        return stride > 0 ? first + top * stride : first + (top + count - 1) * stride;
    };
    const auto step = static_cast<size_t>(std::abs(stride));
    for (uint32_t done = 1; done < rows;)
    {
        const uint32_t count = std::min(done, rows - done);
        std::memcpy(lowest(done, count), lowest(0, count), count * step);
        done += count;
    }
}

Rect Union(const Rect& a, const Rect& b)
{
    if (HasNoPixels(a))
        return b;
    if (HasNoPixels(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The widest piece of a band that the target's window allows; pieces narrower than a row start on whole bytes.
uint32_t PieceColumns(const CFrameBuffer& frame, uint32_t bandRows)
{
    constexpr uint32_t kColumnsOfAByte = 8;
    const uint32_t columns = std::max(frame.MaxColumns(bandRows), 1u);
    return columns >= frame.Width() ? frame.Width()
                                    : std::max(columns / kColumnsOfAByte * kColumnsOfAByte, kColumnsOfAByte);
}

// A piece of the target as the bands give it: what the picture drew on is converted, and the ground around it, which
// is the same everywhere, is converted once and copied.
template <typename Convert>
class PieceWriter
{
public:
    PieceWriter(const CFrameBuffer& target, Convert& convert)
        : m_bitsPerPixel(target.BitsPerPixel()), m_convert(convert)
    {
    }

    void Write(const FrameBufLock& lock, const Rect& piece, const Rect& drawn, bool wholeRows)
    {
        const uint32_t columns = RectWidth(piece);
        const uint32_t rows = RectHeight(piece);
        if (!HasNoPixels(drawn) && RectWidth(drawn) == columns && RectHeight(drawn) == rows)
        {
            for (uint32_t y = 0; y < rows; ++y)
                m_convert(lock.Row(y), y, 0, columns);
            return;
        }
        ConvertGround(drawn, columns, rows);
        for (uint32_t y = 0; y < rows; ++y)
        {
            uint8_t* row = lock.Row(y);
            if (y < static_cast<uint32_t>(drawn.top) || y >= static_cast<uint32_t>(drawn.bottom))
            {
                const uint32_t blank = BlankRowsFrom(y, drawn, rows);
                FillGround(row, 0, columns);
                if (wholeRows)
                {
                    RepeatFirstRow(row, lock.stride, blank);
                    y += blank - 1;
                }
                continue;
            }
            FillGround(row, 0, static_cast<uint32_t>(drawn.left));
            m_convert(row + Offset(drawn.left), y, static_cast<uint32_t>(drawn.left), RectWidth(drawn));
            FillGround(row, static_cast<uint32_t>(drawn.right), columns);
        }
    }

private:
    static uint32_t BlankRowsFrom(uint32_t y, const Rect& drawn, uint32_t rows)
    {
        const bool before = !HasNoPixels(drawn) && y < static_cast<uint32_t>(drawn.top);
        return (before ? static_cast<uint32_t>(drawn.top) : rows) - y;
    }

    size_t Offset(int32_t column) const
    {
        return static_cast<size_t>(PackedBytes(static_cast<uint32_t>(column), m_bitsPerPixel));
    }

    // Any pixel of the ground serves; its columns start on a byte.
    void ConvertGround(const Rect& drawn, uint32_t columns, uint32_t rows)
    {
        uint32_t y = 0;
        uint32_t x = 0;
        if (!HasNoPixels(drawn) && drawn.top == 0 && static_cast<uint32_t>(drawn.bottom) == rows && drawn.left == 0)
            x = static_cast<uint32_t>(drawn.right);
        else if (!HasNoPixels(drawn) && drawn.top == 0 && drawn.left == 0)
            y = static_cast<uint32_t>(drawn.bottom);
        m_groundColumns = std::min(kGroundColumns, columns - x);
        m_convert(m_ground.data(), y, x, m_groundColumns);
        m_groundBytes = static_cast<size_t>(PackedBytes(m_groundColumns, m_bitsPerPixel));
    }

    void FillGround(uint8_t* row, uint32_t from, uint32_t to) const
    {
        if (from < to)
            Repeat(row + Offset(static_cast<int32_t>(from)),
                   static_cast<size_t>(PackedBytes(to - from, m_bitsPerPixel)),
                   std::span(m_ground).first(m_groundBytes));
    }

    static constexpr uint32_t kGroundColumns = 8; // whole bytes of a 1-bit row
    uint32_t m_bitsPerPixel;
    Convert& m_convert;
    std::array<uint8_t, kGroundColumns * 4> m_ground{};
    uint32_t m_groundColumns = 0;
    size_t m_groundBytes = 0;
};

// `convert(target, y, x, columns)` fills `columns` pixels of a row of the target from row `y` of the bands, from
// column `x` of the piece on, which starts on a byte.
template <typename Convert>
ResultCode RenderBands(const PageInfo& picture, PageInfo& target, std::span<Band> bands, PixelFormat bandFormat,
                       ProgressRecord& record, Convert convert)
{
    if (!picture.metafile)
        return kImgInternalError;
    CFrameBuffer& frame = *target.frame;
    const uint32_t bandRows = std::max(frame.MaxRows(frame.Width()), 1u);
    const uint32_t pieceColumns = PieceColumns(frame, bandRows);
    for (Band& band : bands)
    {
        if (!band.Create(pieceColumns, bandRows, bandFormat, &target.palette))
            return LastSystemResult();
    }

    // Locked in place where the window holds the band, so that a picture of millions of short rows is not stored a
    // row at a time; elsewhere all pieces share one buffer.
    MovingLock lock(frame, LockFlags::Write, pieceColumns, bandRows);
    ScopedProgress progress(record, BoundsOf(frame));
    PieceWriter<Convert> writer(frame, convert);
    const auto width = static_cast<int32_t>(frame.Width());
    for (Rect rows = BoundsOf(frame); rows.top < target.header.biHeight; rows.top = rows.bottom)
    {
        rows.bottom = rows.top + static_cast<int32_t>(std::min(bandRows, frame.Height() - rows.top));
        for (Rect piece = rows; piece.left < width; piece.left = piece.right)
        {
            piece.right = piece.left + std::min(static_cast<int32_t>(pieceColumns), width - piece.left);
            Rect drawn;
            for (Band& band : bands)
                drawn = Union(drawn, band.Play(picture, piece));
            RETURN_IF_FAILED(lock.MoveTo(piece));
            writer.Write(lock, piece, drawn, RectWidth(piece) == frame.Width());
            RETURN_IF_FAILED(lock.Unlock());
        }
        progress.Step(RectHeight(rows));
    }
    return kOk;
}

// GDI draws no alpha, but how much of the ground shows through tells it: black has the premultiplied colour.
template <PixelFormat Format>
void RecoverAlpha(uint8_t* row, const uint8_t* onBlack, const uint8_t* onWhite, uint32_t width, RgbQuad background)
{
    for (; width != 0; --width, row += BytesPerPixel(Format), onBlack += 3, onWhite += 3)
    {
        const auto alpha = static_cast<uint8_t>(onBlack[0] - onWhite[0] - 1);
        const auto plain = [alpha](uint8_t premultiplied, uint8_t ground) {
            return alpha == 0 ? ground : UnpremultiplyTable[alpha][std::min(premultiplied, alpha)];
        };
        if constexpr (IsGray(Format))
            row[0] = plain(GrayOf(onBlack[0], onBlack[1], onBlack[2]), GrayOf(background));
        else
        {
            row[0] = plain(onBlack[0], background.blue);
            row[1] = plain(onBlack[1], background.green);
            row[2] = plain(onBlack[2], background.red);
        }
        row[BytesPerPixel(Format) - 1] = alpha;
    }
}

} // namespace

ResultCode MetaPic_RenderRgb(const PageInfo& picture, PageInfo& target, Colour background, ProgressRecord& progress)
{
    const RowConverter convert = SelectRowConverter(target.format, PixelFormat::Bgr24);
    if (!convert)
        return kImgInvalidArgument;
    Band band{background};
    return RenderBands(picture, target, {&band, 1}, PixelFormat::Bgr24, progress,
                       [&](uint8_t* row, uint32_t y, uint32_t x, uint32_t columns) {
                           convert(row, band.Row(y) + size_t{x} * kBandPixelBytes, columns, 0, nullptr);
                       });
}

ResultCode MetaPic_RenderAlpha(const PageInfo& picture, PageInfo& target, Colour background, ProgressRecord& progress)
{
    if (!HasAlpha(target.format))
        return kImgInvalidArgument;
    const auto recover =
        IsGray(target.format) ? RecoverAlpha<PixelFormat::GrayAlpha> : RecoverAlpha<PixelFormat::Bgra32>;
    Band bands[] = {{ToColour(kBlackEntry)}, {ToColour(kWhiteEntry)}};
    return RenderBands(picture, target, bands, PixelFormat::Bgr24, progress,
                       [&](uint8_t* row, uint32_t y, uint32_t x, uint32_t columns) {
                           const size_t offset = size_t{x} * kBandPixelBytes;
                           recover(row, bands[0].Row(y) + offset, bands[1].Row(y) + offset, columns,
                                   ToRgbQuad(background));
                       });
}

ResultCode MetaPic_RenderMono(const PageInfo& picture, PageInfo& target, Colour background, ProgressRecord& progress)
{
    if (target.header.biBitCount != 1)
        return kImgInvalidArgument;
    Band band{background};
    return RenderBands(picture, target, {&band, 1}, PixelFormat::Mono, progress,
                       [&](uint8_t* row, uint32_t y, uint32_t x, uint32_t columns) {
                           std::memcpy(row, band.Row(y) + x / 8, static_cast<size_t>(PackedBytes(columns, 1)));
                       });
}
