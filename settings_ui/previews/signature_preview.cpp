/*
 * Shows the signature box in two stages. Update derives the box, its layout, the text and two
 * fitted fonts from the appearance, the box size, the picture and the client area, and Paint draws
 * from these results. Paint also reads the certificate flag, the kind of graphic and the name
 * straight from the appearance, so a repaint between a change and the next Update can mix old and
 * new.
 */
#include "settings_ui/previews/signature_preview.h"

#include "imaging/gdi/page_drawing.h"
#include "resources/signature/ids.h"
#include "settings_ui/previews/picture_file.h"
#include "ui/drawing/resource_image.h"
#include "ui/window/paint.h"

namespace
{

constexpr int kMargin = 2;
constexpr POINT kWarningPlace = {5, 5};
constexpr int kSmallestFont = 1;
constexpr int kLargestFont = 100;
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

// Keeps zero sides out of the scaling, and keeps a very thin result visible.
SIZE AtLeastOnePixel(SIZE size)
{
    return {std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)};
}

RECT FitInto(const RECT& area, SIZE shape)
{
    const SIZE room = AtLeastOnePixel({WidthOf(area), HeightOf(area)});
    return CentredIn(area, AtLeastOnePixel(ScaleSizeToFit(AtLeastOnePixel(shape), room)));
}

// Unlike FitInto, this leaves a size that already fits as it is.
SIZE ShrunkToFit(SIZE size, const RECT& room)
{
    if (size.cx <= WidthOf(room) && size.cy <= HeightOf(room))
        return size;
    const RECT fitted = FitInto(room, size);
    return {WidthOf(fitted), HeightOf(fitted)};
}

// With DT_CALCRECT nothing is drawn. The rectangle's bottom moves to the end of the wrapped text,
// and its right side moves out if a single word is wider than the space.
RECT MeasureText(HDC dc, HFONT font, const CStrBufW& text, RECT space)
{
    const ScopedSelect selected(dc, font);
    DrawTextW(dc, text.Text(), text.Length(), &space, kTextFormat | DT_CALCRECT);
    return space;
}

// Searches by halving for the largest height at which the wrapped text stays within the space. The
// loop ends when the midpoint repeats, and the font of that last height is returned. If every
// height fits, it tries 50, 75, 87, 93, 96, 98 and 99, so the upper limit itself is not reached.
// An exact fit moves neither bound and so ends the search at once. If even height 1 is too large,
// that font is returned all the same.
UniqueFont FitFont(HDC dc, const CStrBufW& text, const RECT& space)
{
    int lower = kSmallestFont;
    int upper = kLargestFont;
    UniqueFont font;
    for (int height = 0; height != (lower + upper) / 2;)
    {
        height = (lower + upper) / 2;
        font.Reset(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                               CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial"));
        const RECT needed = MeasureText(dc, font.Get(), text, space);
        if (needed.right > space.right || needed.bottom > space.bottom)
            upper = height;
        else if (needed.right < space.right || needed.bottom < space.bottom)
            lower = height;
    }
    return font;
}

void DrawCentredVertically(HDC dc, HFONT font, const CStrBufW& text, RECT place)
{
    // The fonts are null until the first Update, and a paint may come before it.
    if (!font)
        return;
    // Text taller than its place starts at the top instead of moving above it.
    place.top += std::max(HeightOf(place) - HeightOf(MeasureText(dc, font, text, place)), 0) / 2;
    const ScopedSelect selected(dc, font);
    DrawTextW(dc, text.Text(), text.Length(), &place, kTextFormat);
}

} // namespace

CSignaturePreview::CSignaturePreview() : m_warning(LoadPngResourcePage(IDB_SIGNATURE_WARNING)) {}

void CSignaturePreview::SetImageFile(const wchar_t* path)
{
    m_picture = LoadFirstPicture(path);
    // Reduced once to what the control can show, so the client area must have its size by now. If
    // that fails the picture is dropped, and the layout then treats it as absent.
    if (m_picture && Failed(ReduceToRaster(*m_picture, ShrunkToFit(PictureSize(*m_picture), InnerRect()))))
        m_picture.reset();
}

void CSignaturePreview::SetBoxSize(SIZE size)
{
    m_boxSize = size;
    Update();
}

void CSignaturePreview::Update()
{
    m_box = FitInto(InnerRect(), m_boxSize);
    m_layout = LayOutSignature(m_appearance, m_box, m_picture != nullptr);
    m_text = ComposeSignatureText(m_appearance);

    // Where there are two parts, they are equally large.
    const RECT space = m_layout.text.value_or(m_box);
    const ClientDc dc(Handle());
    // The name is drawn in the graphic's part, but that is as large as the text's part, or is the
    // whole box when there is no text. One space therefore serves both fonts.
    m_nameFont = FitFont(dc.Get(), m_appearance.name, space);
    m_textFont = FitFont(dc.Get(), m_text, space);
    Invalidate(false);
}

MessageResult CSignaturePreview::ProcessWindowMessage(const Message& message)
{
    if (message.id == WM_ERASEBKGND)
        return TRUE;
    if (message.id != WM_PAINT && message.id != WM_PRINTCLIENT)
        return kNotHandled;
    const RECT client = ClientRect();
    // Must outlive the buffer, which draws into it. The buffer is a temporary and ends with its
    // own statement, before this object does.
    const PaintDc window(message);
    Paint(CMemoryPaintDC(window.Get(), &client).Get());
    return 0;
}

RECT CSignaturePreview::InnerRect() const
{
    return Shrunk(ClientRect(), kMargin);
}

void CSignaturePreview::Paint(HDC dc) const
{
    const ScopedDcState state(dc);
    RECT surround = ClientRect();
    DrawEdge(dc, &surround, BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_FLAT);
    GdiFillSolidRectR2(dc, surround, GetSysColor(COLOR_3DFACE));
    GdiFillSolidRectR2(dc, m_box, GetSysColor(COLOR_WINDOW));
    if (!m_appearance.hasCertificate)
    {
        const SIZE size = m_warning ? PictureSize(*m_warning) : SIZE{};
        static_cast<void>(
            Page_DrawRectToDC(m_warning.get(), dc, kWarningPlace.x, kWarningPlace.y, size.cx, size.cy, 0, 0));
        return;
    }

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    if (m_layout.graphic)
        PaintGraphic(dc, *m_layout.graphic);
    if (m_layout.text)
        DrawCentredVertically(dc, m_textFont.Get(), m_text, *m_layout.text);
}

void CSignaturePreview::PaintGraphic(HDC dc, const RECT& place) const
{
    if (m_appearance.graphic == SignatureGraphic::Name)
    {
        DrawCentredVertically(dc, m_nameFont.Get(), m_appearance.name, place);
    }
    else if (m_picture)
    {
        const SIZE size = PictureSize(*m_picture);
        const RECT target = FitInto(place, size);
        static_cast<void>(Page_DrawScaled(m_picture.get(), dc, &target, ToSubPixelRect(RectAt(0, 0, size.cx, size.cy)),
                                          DrawFlags::None, ResizeFilter::Box));
    }
}
