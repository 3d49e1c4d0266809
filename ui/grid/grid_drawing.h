// The figures that the grid's rows, its header and its title tip are made of.
#pragma once

#include "ui/drawing/theme.h"
#include "ui/grid/grid_records.h"

#include <commctrl.h>

// A rounded double frame around a vertical gradient.
struct HighlightColours
{
    COLORREF outer;
    COLORREF inner;
    COLORREF top;
    COLORREF bottom;
};

inline constexpr HighlightColours kFocusedHighlight = {0xF5C8AA, 0xFAFAE6, 0xFAF0D2, 0xFAD7B9};
inline constexpr HighlightColours kUnfocusedHighlight = {0xDCDCDC, 0xF5F5F5, 0xFAFAFA, 0xEBEBEB};
inline constexpr HighlightColours kCurrentCellHighlight = {0xF5C8AA, 0xFAFAE6, 0xF5F5EB, 0xF5EBE1};
inline constexpr COLORREF kFlatAccent = 0xD2BEB4; // the current cell and the rubber band without a theme

// Between a label and the edges of its place, or its picture.
inline constexpr int kLabelMargin = 4;

inline constexpr UINT kOneLineOfText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

RECT ClipBoxOf(HDC dc);

void DrawRoundFrame(HDC dc, const RECT& rect, COLORREF outer, COLORREF inner);
void GradientFillV(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);
void DrawHighlight(HDC dc, const RECT& rect, const HighlightColours& colours);

// Flat without a theme.
void DrawProgressBar(HDC dc, const RECT& cell, double percent, const CTheme* theme);

// Lets the colour shine through what has been drawn, which keeps `contentAlpha` of 255 parts.
void TintRect(HDC dc, const RECT& rect, COLORREF colour, uint8_t contentAlpha);

// A cell or header item is painted without the last pixel column of its span.
RECT WithoutDivider(RECT span);

// Where the picture and the text of a cell or a header item go.
RECT LabelRect(const RECT& painted, int column);
UINT LabelFormat(GridStyle style);

SIZE ImageSizeOf(HIMAGELIST images);

// How far a picture of the list moves the text that follows it.
int ImageAdvance(HIMAGELIST images);

void DrawClippedImage(HDC dc, HIMAGELIST images, int index, POINT at, const RECT& clip);

enum class ImagePlace
{
    Left,
    Centre,
    LeftOfCentre, // by one pixel
};

// A picture without a text is centred.
ImagePlace PlaceBeside(const CStrBufW& text, bool themed);
void DrawLabelImage(HDC dc, HIMAGELIST images, int index, const RECT& label, ImagePlace place, const RECT& clip);
