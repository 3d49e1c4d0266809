// The columns, rows and cells of the grid. Callers may read and write their fields.
#pragma once

#include "foundation/flags.h"
#include "foundation/memory/containers.h"
#include "foundation/memory/owned_array.h"
#include "foundation/text/str_buf.h"
#include "foundation/windows/win32.h"

inline constexpr int kNoRow = -1;
inline constexpr int kNoColumn = -1;
inline constexpr int kNoImage = -1;
inline constexpr int kNoChoice = -1;

// A cell as the user sees it: `column` counts from the left of the screen.
struct GridPosition
{
    int row = kNoRow;
    int column = kNoColumn;

    bool operator==(const GridPosition&) const = default;
};

// Any other value behaves as LCK_TEXT.
enum GridCellKind : uint32_t
{
    LCK_TEXT = 0, // in a cell: the kind of its column
    LCK_EDIT = 1,
    LCK_CHOICE = 3,
    LCK_CHECK = 4,
    LCK_TRISTATE = 5,
    LCK_LINK = 6,
    LCK_PROGRESS = 7, // the text is the percentage
    LCK_CUSTOM = 8,
};

constexpr bool IsBox(GridCellKind kind)
{
    return kind == LCK_CHECK || kind == LCK_TRISTATE;
}

enum GridStyle : uint32_t
{
    LCS_DEFAULT = 0, // in a cell: the style of its column
    LCS_LEFT = 0x1,
    LCS_RIGHT = 0x2,
    LCS_CENTER = 0x4,
    LCS_READONLY = 0x8,
    LCS_UPPERCASE = 0x10,
    LCS_INTEGER = 0x20,
    LCS_FLOAT = 0x40,
    LCS_SIGNTOGGLE = 0x80, // a typed minus sign negates the number
    LCS_COMPARE = 0x100,   // <, = and > may precede the number
    LCS_EDITABLE = 0x200,  // the choice editor takes texts that are not in its list
    LCS_RESERVED1 = 0x400,
    LCS_RESERVED2 = 0x800,
    LCS_RESERVED3 = 0x1000,
    LCS_FLATBAR = 0x2000, // a progress bar without visual styles
};
DEFINE_FLAG_OPERATORS(GridStyle)

constexpr bool IsNumeric(GridStyle style)
{
    return HasFlag(style, LCS_INTEGER | LCS_FLOAT);
}

// Drops the flags that contradict others or mean nothing without them.
constexpr GridStyle NormaliseStyle(GridStyle style)
{
    if (HasFlag(style, LCS_CENTER))
        style &= ~(LCS_LEFT | LCS_RIGHT);
    if (HasFlag(style, LCS_RIGHT))
        style &= ~LCS_LEFT;
    if (HasFlag(style, LCS_RESERVED1))
        style &= ~LCS_RESERVED2;
    style &= IsNumeric(style) ? ~LCS_UPPERCASE : ~(LCS_SIGNTOGGLE | LCS_COMPARE);
    if (HasFlag(style, LCS_EDITABLE))
        style &= ~(LCS_RESERVED1 | LCS_RESERVED2 | LCS_RESERVED3);
    return style;
}

// The control's own pictures, all of this size in pixels.
inline constexpr int kGridImageSize = 16;

enum GridImage : int
{
    kGridImageSortUp,
    kGridImageSortDown,
    kGridImageEmptyBox,
    kGridImageBlueTick,
    kGridImageGreenTick,
    kGridImageRedCross,
    kGridImagePadlock,
    kGridImageClip,
    kGridImageSmallTick,
    kGridImageSmallCross,
};

using GridChoices = Vector<CStrBufW>;

struct GridColumn : CMemObject
{
    CStrBufW text;
    int width = 0;
    bool fixed = false; // keeps its width, and shows no sort indicator
    GridCellKind kind = LCK_TEXT;
    GridStyle style = LCS_DEFAULT;
    int headerImage = kNoImage; // a GridImage
    int id = 0;                 // set by AddColumn; stays with the column when the user moves it
    GridChoices choices;
};

struct GridCell : CMemObject
{
    CStrBufW text;
    int value = 0;        // the index of the choice or kNoChoice; the state of a box
    int image = kNoImage; // in GridOptions::cellImages
    GridCellKind kind = LCK_TEXT;
    GridStyle style = LCS_DEFAULT;
    HFONT font = nullptr; // the caller's; null for the control's
    COLORREF backColor = 0;
    COLORREF textColor = 0;
    const GridChoices* choices = nullptr; // the caller's; null for the column's
};

struct GridRow : CMemObject
{
    COwnedArray<GridCell> cells; // by column id; a column that was added after the row has none
    CStrBufW tipText;
    uintptr_t data = 0;  // the caller's
    bool marked = false; // underlined
};
