// Rendering a metafile into pixels, in bands of as many rows as the target can lock at once, and rows wider than that
// in pieces of columns.
#include "imaging/formats/metafile/metafile_picture.h"
#include "imaging/gdi/dib_surface.h"
#include "imaging/pixels/alpha.h"
#include "imaging/pixels/row_converters.h"
#include "imaging/pixels/rows.h"

namespace
{

struct Band
{
    Colour ground; // what is painted under the picture
    CDibSurface surface;
};

void Play(const PageInfo& picture, const Band& band, const Rect& piece)
{
    const HDC dc = band.surface.Dc();
    GdiFillSolidRect(dc, 0, 0, RectWidth(piece), RectHeight(piece), band.ground & ~kNoColour);
    const RECT whole{-piece.left, -piece.top, picture.header.biWidth - piece.left, picture.header.biHeight - piece.top};
    PlayEnhMetaFile(dc, static_cast<HENHMETAFILE>(picture.metafile), &whole);
    GdiFlush();
}

// The widest piece of a band that the target's window allows; pieces narrower than a row start on whole bytes.
uint32_t PieceColumns(const CFrameBuffer& frame, uint32_t bandRows)
{
    constexpr uint32_t kColumnsOfAByte = 8;
    const uint32_t columns = std::max(frame.MaxColumns(bandRows), 1u);
    return columns >= frame.Width() ? frame.Width()
                                    : std::max(columns / kColumnsOfAByte * kColumnsOfAByte, kColumnsOfAByte);
}

// `convert(row, y, columns)` fills a piece of a row of the target from row `y` of the bands.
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
        if (!band.surface.Create(nullptr, pieceColumns, bandRows, bandFormat, &target.palette))
            return LastSystemResult();
    }

    // Locked in place where the window holds the band, so that a picture of millions of short rows is not stored a
    // row at a time.
    ScopedFrameLock lock;
    ScopedProgress progress(record, BoundsOf(frame));
    const auto width = static_cast<int32_t>(frame.Width());
    for (Rect rows = BoundsOf(frame); rows.top < target.header.biHeight; rows.top = rows.bottom)
    {
        rows.bottom = rows.top + static_cast<int32_t>(std::min(bandRows, frame.Height() - rows.top));
        for (Rect piece = rows; piece.left < width; piece.left = piece.right)
        {
            piece.right = piece.left + std::min(static_cast<int32_t>(pieceColumns), width - piece.left);
            for (const Band& band : bands)
                Play(picture, band, piece);
            RETURN_IF_FAILED(lock.LockRect(frame, piece, LockFlags::Write));
            for (uint32_t y = 0; y < RectHeight(piece); ++y)
                convert(lock.Row(y), y, RectWidth(piece));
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
    return RenderBands(
        picture, target, {&band, 1}, PixelFormat::Bgr24, progress,
        [&](uint8_t* row, uint32_t y, uint32_t columns) { convert(row, band.surface.Row(y), columns, 0, nullptr); });
}

ResultCode MetaPic_RenderAlpha(const PageInfo& picture, PageInfo& target, Colour background, ProgressRecord& progress)
{
    if (!HasAlpha(target.format))
        return kImgInvalidArgument;
    const auto recover =
        IsGray(target.format) ? RecoverAlpha<PixelFormat::GrayAlpha> : RecoverAlpha<PixelFormat::Bgra32>;
    Band bands[] = {{ToColour(kBlackEntry)}, {ToColour(kWhiteEntry)}};
    return RenderBands(
        picture, target, bands, PixelFormat::Bgr24, progress, [&](uint8_t* row, uint32_t y, uint32_t columns) {
            recover(row, bands[0].surface.Row(y), bands[1].surface.Row(y), columns, ToRgbQuad(background));
        });
}

ResultCode MetaPic_RenderMono(const PageInfo& picture, PageInfo& target, Colour background, ProgressRecord& progress)
{
    if (target.header.biBitCount != 1)
        return kImgInvalidArgument;
    Band band{background};
    return RenderBands(picture, target, {&band, 1}, PixelFormat::Mono, progress,
                       [&](uint8_t* row, uint32_t y, uint32_t columns) {
                           std::memcpy(row, band.surface.Row(y), static_cast<size_t>(PackedBytes(columns, 1)));
                       });
}
