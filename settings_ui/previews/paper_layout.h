// How pages are laid out on the output sheet, and where that puts them in the preview. Lengths are in tenths of a
// millimetre, rectangles in pixels.
#pragma once

#include "driver/devmode/layout.h"
#include "driver/settings/tree/param_tree.h"
#include "ui/window/geometry.h"

#include <optional>

constexpr SIZE TurnedIf(bool turned, SIZE size)
{
    return turned ? SIZE{size.cy, size.cx} : size;
}

inline constexpr const wchar_t* kUnitNames[] = {L"inches", L"mm", L"points"};

constexpr MeasureUnit ValidUnit(MeasureUnit unit)
{
    return std::min(unit, MeasureUnit::Points);
}

// Any other value of this key is the index of a form.
inline constexpr wchar_t kSheetSizeKey[] = L"Paper.SheetSizeIndex";
inline constexpr int32_t kAutoSheetSize = -1;
inline constexpr int32_t kCustomSheetSize = -2;

inline constexpr int kPagesPerSheet[] = {1, 2, 4, 6, 8, 9, 16};

enum class LayoutType
{
    Normal,
    Nup,
    Booklet,
};

// With two pages on a sheet, the first two stand for left to right and right to left.
enum class NupOrder
{
    AcrossFromLeft,
    DownFromLeft,
    AcrossFromRight,
    DownFromRight,
};

// Of the one page of the normal layout.
struct PagePlacement
{
    static constexpr int32_t kFullScale = 1000;
    static constexpr int32_t kSmallestScale = 10;

    int32_t left = 0;
    int32_t top = 0;
    int32_t scale = kFullScale;

    bool operator==(const PagePlacement&) const = default;
};

struct PaperLayout
{
    LayoutType type = LayoutType::Normal;
    SIZE paper = {2100, 2970};
    std::optional<SIZE> sheet; // none for "Auto"
    bool landscape = false;
    MeasureUnit unit = MeasureUnit::Millimetres;

    bool fit = true;
    bool centre = true;
    PagePlacement placement;

    int pagesPerSheet = 1;
    NupOrder order = NupOrder::AcrossFromLeft;
    bool borders = false;

    int32_t gutter = 0;

    SIZE GetSheetSize() const;
    bool IsSheetRotated() const;
    SIZE SheetAsDrawn() const { return TurnedIf(IsSheetRotated(), GetSheetSize()); }
    SIZE PaperAsDrawn() const { return TurnedIf(landscape, paper); }
};

// Stored indexes that name nothing read as the first choice, and sizes are limited to those of paper.
PaperLayout ReadPaperLayout(ParamRef profile, const DrvDevmode& devmode);
void WritePagePlacement(ParamRef profile, const PagePlacement& placement);

// Both keep the shape. The second centres it in the box.
SIZE FitSizeIntoBox(SIZE box, SIZE size);
RECT FitRectIntoRect(SIZE size, const RECT& box);

// Columns and rows.
SIZE GetNupGrid(int count, bool landscape);

// 0 for an order that does not exist.
int NupPageNumber(SIZE grid, NupOrder order, int row, int column);

RECT GetSheetRect(const PaperLayout& layout, const RECT& client);

// Empty unless the layout is the normal one.
RECT GetPageRect(const PaperLayout& layout, const RECT& client);

// Toward zero, and short of where sums of such numbers would overflow.
int32_t Truncated(double value);
