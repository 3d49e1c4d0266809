// GDI draws no alpha. The text is therefore drawn on white and on black: where it covers a pixel the two agree, and
// where it does not they differ by 255.
#include "imaging/gdi/dib_surface.h"
#include "imaging/pixels/rows.h"
#include "settings_ui/previews/framed_preview.h"
#include "settings_ui/previews/watermark_overlay.h"
#include "ui/drawing/shapes.h"

namespace
{

constexpr int kTenths = 10;
// The trial size for automatic sizing. Sizes here are in tenths of a point, so this is 72 points.
constexpr int kMeasuringSize = 720;
constexpr int kAutoSizePercent = 90;
// Also serves as a mask: ANDed with a COLORREF it keeps the three colour bytes and clears the top
// one.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

UniqueFont MakeFont(const WatermarkRecord& record, int size)
{
    // A negative height asks for the height of the characters rather than of their cells. GDI
    // counts angles in tenths of a degree, so a rotation of 45 becomes 450.
    LOGFONTW font = {.lfHeight = -size,
                     .lfEscapement = record.rotate * kTenths,
                     .lfOrientation = record.rotate * kTenths,
                     .lfWeight = record.fontBold ? FW_BOLD : FW_NORMAL,
                     .lfItalic = record.fontItalic,
                     .lfCharSet = DEFAULT_CHARSET,
                     .lfQuality = PROOF_QUALITY};
    StrCopyNW(font.lfFaceName, record.fontName.IsEmpty() ? L"Tahoma" : record.fontName.Text());
    return UniqueFont(CreateFontIndirectW(&font));
}

// In tenths of a point; 0 for a text that takes no room.
int FontSizeOf(HDC dc, const WatermarkRecord& record, SIZE paper)
{
    if (!record.autoFontSize)
        return record.fontSize * kTenths;
    // The temporary font lives until the end of this statement, so its handle stays valid for the
    // whole measurement.
    const SIZE measured = MeasureText(dc, MakeFont(record, kMeasuringSize).Get(), record.text);
    const SIZE half = RotatedHalfExtents(measured, record.rotate);
    // Both extents are divisors below.
    if (half.cx <= 0 || half.cy <= 0)
        return 0;
    const auto fitting = [](LONG side, LONG halfExtent) {
        // Multiplies before it divides, to lose little to rounding. A side of 5950 leaves 5355 to
        // fill; if half the text takes 1000 at the trial size, the result is 5355 * 720 / 2 / 1000
        // = 1927.
        return MulDiv(side, kAutoSizePercent, 100) * kMeasuringSize / 2 / halfExtent;
    };
    return std::min(fitting(paper.cx, half.cx), fitting(paper.cy, half.cy));
}

void DrawWatermarkText(HDC dc, const WatermarkRecord& record, POINT origin)
{
    const COLORREF colour = record.color & kWhite;
    const auto write = [&] { TextOutW(dc, origin.x, origin.y, record.text.Text(), record.text.Length()); };
    // An opaque background would paint over the surface around the letters, and in a path it would
    // add the character cells to the outlines.
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    if (!record.fontOutline)
    {
        SetTextColor(dc, colour);
        write();
        return;
    }
    const UniquePen pen(CreatePen(PS_SOLID, 1, colour));
    const ScopedSelect selectedPen(dc, pen.Get());
    // Between these two calls the text is collected as outlines instead of being painted.
    // StrokePath then draws them with the selected pen.
    BeginPath(dc);
    write();
    EndPath(dc);
    StrokePath(dc);
}

bool Render(CDibSurface& surface, SIZE size, COLORREF background, const WatermarkRecord& record)
{
    if (!surface.Create(nullptr, size.cx, size.cy, PixelFormat::Bgra32))
        return false;
    const HDC dc = surface.Dc();
    const RECT pixels = {0, 0, size.cx, size.cy};
    const SIZE paper = {TenthsOfPoint(kWatermarkPaper.cx), TenthsOfPoint(kWatermarkPaper.cy)};
    // Comes before the mapping, because the rectangle is in pixels and would afterwards be read in
    // paper units.
    GdiFillSolidRectR(dc, pixels, background);
    MapPaperTo(dc, paper, pixels);

    const int fontSize = FontSizeOf(dc, record, paper);
    if (fontSize <= 0)
        return false;
    const UniqueFont font = MakeFont(record, fontSize);
    const ScopedSelect selectedFont(dc, font.Get());
    DrawWatermarkText(dc, record, PlaceWatermarkBox(record, MeasureText(dc, nullptr, record.text), paper).topLeft);
    // GDI may hold drawing calls back in a batch, and RecoverAlpha reads the surface's memory
    // directly.
    GdiFlush();
    return true;
}

// Ties go to red, then to green. The answer is a pointer to a member, so the choice is made once
// and not for each pixel.
uint8_t RgbQuad::*StrongestChannel(RgbQuad colour)
{
    if (colour.red >= colour.green && colour.red >= colour.blue)
        return &RgbQuad::red;
    return colour.green >= colour.blue ? &RgbQuad::green : &RgbQuad::blue;
}

ResultCode RecoverAlpha(CImagePage& overlay, const CDibSurface& onWhite, const CDibSurface& onBlack,
                        const WatermarkRecord& record)
{
    // One entry per coverage, so that the opacity is worked out once. At half the maximum opacity,
    // coverage 200 gives alpha 100.
    std::array<uint8_t, kOpaque + 1> alphaOfCoverage;
    for (int coverage = 0; coverage <= kOpaque; ++coverage)
        alphaOfCoverage[coverage] = static_cast<uint8_t>(MulDiv(coverage, record.opacity, kWatermarkOpacity.maximum));

    const auto channel = StrongestChannel(ToRgbQuad(record.color));
    MovingLock row(*overlay.info.frame, LockFlags::ReadWrite);
    for (uint32_t y = 0; y < overlay.info.Height(); ++y)
    {
        RETURN_IF_FAILED(row.MoveToRow(y));
        const auto* white = reinterpret_cast<const RgbQuad*>(onWhite.Row(y));
        const auto* black = reinterpret_cast<const RgbQuad*>(onBlack.Row(y));
        // Bare background reads 255 and 0, so coverage is 0; equal values mean full coverage. The
        // floor of 0 keeps a darker pixel on white from indexing past the table. Both source
        // pointers advance with the pixel, so the surfaces must be as wide as the overlay.
        for (RgbQuad& pixel : std::span(reinterpret_cast<RgbQuad*>(row.data), row.width))
            pixel.reserved = alphaOfCoverage[kOpaque - std::max(white++->*channel - black++->*channel, 0)];
    }
    return row.Unlock();
}

} // namespace

OwnedPage ComposeTextOverlay(const WatermarkRecord& record, SIZE size)
{
    CDibSurface onWhite;
    CDibSurface onBlack;
    if (record.text.IsEmpty() || !Render(onWhite, size, kWhite, record) || !Render(onBlack, size, kBlack, record))
        return nullptr;
    // RecoverAlpha writes only the alpha byte, so the colour has to be in the page already.
    OwnedPage overlay = Page_New(size.cx, size.cy, PixelFormat::Bgra32, record.color & kWhite);
    if (!overlay || Failed(RecoverAlpha(*overlay, onWhite, onBlack, record)))
        return nullptr;
    return overlay;
}
