#include "ui/grid/grid_drawing.h"

#include "ui/drawing/shapes.h"
#include "ui/window/geometry.h"

namespace
{

constexpr int kOuterCorner = 5;
constexpr int kInnerCorner = 2;
constexpr int kFrameWidth = 2;
constexpr int kLabelIndent = 3;
constexpr int kFirstLabelIndent = 4;

constexpr SIZE kBarMargin = {3, 2};
constexpr int kBarPadding = 3;
constexpr COLORREF kFlatBarTop = 0xAAF0AA;
constexpr COLORREF kFlatBarBottom = 0x32D22D;
constexpr double kFullBar = 100;

TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour)
{
    const auto widened = [](BYTE channel) { return static_cast<COLOR16>(channel << 8); };
    return {x, y, widened(GetRValue(colour)), widened(GetGValue(colour)), widened(GetBValue(colour)), 0};
}

RECT FilledPart(RECT track, double percent)
{
    const int width = std::max(WidthOf(track), 0);
    track.right = track.left + static_cast<int>(width * std::clamp(percent, 0.0, kFullBar) / kFullBar);
    return track;
}

} // namespace

RECT ClipBoxOf(HDC dc)
{
    RECT box = {};
    GetClipBox(dc, &box);
    return box;
}

void DrawRoundFrame(HDC dc, const RECT& rect, COLORREF outer, COLORREF inner)
{
    DrawRoundedRect(dc, rect, kOuterCorner, outer, GetSysColor(COLOR_WINDOW));
    DrawRoundedRect(dc, Shrunk(rect, 1), kInnerCorner, inner, GetSysColor(COLOR_WINDOW));
}

void GradientFillV(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom)
{
    TRIVERTEX corners[] = {Vertex(rect.left, rect.top, top), Vertex(rect.right, rect.bottom, bottom)};
    GRADIENT_RECT mesh = {0, 1};
    if (!IsRectEmpty(&rect))
        GradientFill(dc, corners, std::size(corners), &mesh, 1, GRADIENT_FILL_RECT_V);
}

void DrawHighlight(HDC dc, const RECT& rect, const HighlightColours& colours)
{
    DrawRoundFrame(dc, rect, colours.outer, colours.inner);
    GradientFillV(dc, Shrunk(rect, kFrameWidth), colours.top, colours.bottom);
}

void DrawProgressBar(HDC dc, const RECT& cell, double percent, const CTheme* theme)
{
    const RECT bar = Shrunk(cell, kBarMargin.cx, kBarMargin.cy);
    RECT track = Shrunk(bar, kBarPadding);
    if (!theme)
    {
        DrawRoundFrame(dc, bar, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE));
        GradientFillV(dc, FilledPart(track, percent), kFlatBarTop, kFlatBarBottom);
        return;
    }
    ++track.right; // the theme's chunks end in a gap of their own
    theme->DrawBackground(dc, PP_BAR, 0, bar);
    if (const RECT chunk = FilledPart(track, percent); !IsRectEmpty(&chunk))
        theme->DrawBackground(dc, PP_CHUNK, 0, chunk);
}

void TintRect(HDC dc, const RECT& rect, COLORREF colour, uint8_t contentAlpha)
{
    const UniqueBitmap pixel(CreateCompatibleBitmap(dc, 1, 1));
    const UniqueDc source(CreateCompatibleDC(dc));
    if (!pixel || !source)
        return;
    const ScopedSelect selected(source.Get(), pixel.Get());
    SetPixelV(source.Get(), 0, 0, colour);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(UINT8_MAX - contentAlpha), 0};
    AlphaBlend(dc, rect.left, rect.top, WidthOf(rect), HeightOf(rect), source.Get(), 0, 0, 1, 1, blend);
}

RECT WithoutDivider(RECT span)
{
    --span.right;
    return span;
}

RECT LabelRect(const RECT& painted, int column)
{
    RECT label = Shrunk(painted, kLabelMargin, 0);
    label.left += column == 0 ? kFirstLabelIndent : kLabelIndent;
    return label;
}

UINT LabelFormat(GridStyle style)
{
    const UINT alignment = HasFlag(style, LCS_CENTER) ? DT_CENTER : HasFlag(style, LCS_RIGHT) ? DT_RIGHT : DT_LEFT;
    return kOneLineOfText | DT_END_ELLIPSIS | alignment;
}

SIZE ImageSizeOf(HIMAGELIST images)
{
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(images, &width, &height);
    return {width, height};
}

int ImageAdvance(HIMAGELIST images)
{
    return ImageSizeOf(images).cx + kLabelMargin;
}

void DrawClippedImage(HDC dc, HIMAGELIST images, int index, POINT at, const RECT& clip)
{
    const ScopedDcState state(dc);
    if (!IsRectEmpty(&clip) && IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom) != NULLREGION)
        ImageList_Draw(images, index, dc, at.x, at.y, ILD_TRANSPARENT);
}

ImagePlace PlaceBeside(const CStrBufW& text, bool themed)
{
    if (!text.IsEmpty())
        return ImagePlace::Left;
    return themed ? ImagePlace::LeftOfCentre : ImagePlace::Centre;
}

void DrawLabelImage(HDC dc, HIMAGELIST images, int index, const RECT& label, ImagePlace place, const RECT& clip)
{
    const RECT centred = CentredIn(label, ImageSizeOf(images));
    const LONG x = place == ImagePlace::Left ? label.left : centred.left - (place == ImagePlace::LeftOfCentre ? 1 : 0);
    DrawClippedImage(dc, images, index, {x, centred.top}, clip);
}
