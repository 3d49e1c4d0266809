/*
 * Reads the layout settings and works out where sheet and page land in the preview.
 * ReadPaperLayout combines profile keys with the devmode. GetSheetRect then fits the sheet as
 * drawn into the client area, and GetPageRect places the page on that sheet. Painting and dragging
 * both start from the sheet rectangle, so a change to it moves the picture and its grips together.
 * Shapes are width over height, so sizes passed in need a height above zero.
 */
#include "settings_ui/previews/paper_layout.h"

#include "driver/devmode/paper_size.h"

namespace
{

constexpr int kPreviewMargin = 5;
constexpr int kSizeTextHeight = 14;

int32_t IndexBelow(int32_t stored, size_t count)
{
    // As unsigned, a negative index becomes huge, so one comparison rejects both ends: -1 turns
    // into 4294967295 and reads as 0.
    return static_cast<uint32_t>(stored) < count ? stored : 0;
}

std::optional<SIZE> ReadSheetSize(ParamRef profile)
{
    const int32_t index = profile.GetInt(kSheetSizeKey);
    if (index == kAutoSheetSize)
        return std::nullopt;
    if (index == kCustomSheetSize)
        return ClampPaperSize({profile.GetInt(L"Paper.SheetWidth"), profile.GetInt(L"Paper.SheetHeight")});
    return ClampPaperSize(GetPaperFormSize(profile, index));
}

double ShapeOf(SIZE size)
{
    return static_cast<double>(size.cx) / size.cy;
}

} // namespace

SIZE PaperLayout::GetSheetSize() const
{
    // An automatic sheet is the paper itself, or for a booklet the paper with both sides doubled
    // and then clamped.
    return sheet.value_or(type == LayoutType::Booklet ? ClampPaperSize({2 * paper.cx, 2 * paper.cy}) : paper);
}

bool PaperLayout::IsSheetRotated() const
{
    const SIZE grid = GetNupGrid(pagesPerSheet, false);
    // Two pages in portrait lie side by side on a turned sheet; in landscape they stack on an
    // upright one. A square grid such as 2 by 2 follows the page's own orientation.
    const bool pagesLieAcross = type == LayoutType::Booklet || (type == LayoutType::Nup && grid.cx != grid.cy);
    return landscape != pagesLieAcross;
}

PaperLayout ReadPaperLayout(ParamRef profile, const DrvDevmode& devmode)
{
    const ParamRef keys = profile.Find(L"Paper");
    // Booklet is the upper bound for the type, so a type added after it must take its place here.
    return {
        .type = static_cast<LayoutType>(IndexBelow(keys.GetInt(L"LayoutType"), ToUnderlying(LayoutType::Booklet) + 1)),
        .paper = ClampPaperSize(GetPaperSizeForDevmode(profile, &devmode.publicPart, devmode.privatePart)),
        .sheet = ReadSheetSize(profile),
        .landscape = devmode.publicPart.dmOrientation != DMORIENT_PORTRAIT,
        .unit = ValidUnit(devmode.privatePart.units),
        .fit = keys.GetBool(L"Fit"),
        .centre = keys.GetBool(L"Center"),
        .placement = {keys.GetInt(L"LeftPos"), keys.GetInt(L"TopPos"), keys.GetInt(L"PageScale")},
        .pagesPerSheet = kPagesPerSheet[IndexBelow(keys.GetInt(L"Nup"), std::size(kPagesPerSheet))],
        .order = static_cast<NupOrder>(keys.GetInt(L"NupOrder")),
        .borders = keys.GetBool(L"Borders"),
        .gutter = keys.GetInt(L"GutterSize"),
    };
}

void WritePagePlacement(ParamRef profile, const PagePlacement& placement)
{
    profile.SetInt(L"Paper.LeftPos", placement.left);
    profile.SetInt(L"Paper.TopPos", placement.top);
    profile.SetInt(L"Paper.PageScale", placement.scale);
}

SIZE FitSizeIntoBox(SIZE box, SIZE size)
{
    const double shape = ShapeOf(size);
    // The box is wider in shape, so the height limits: 2100 by 2970 in a box of 200 by 200 becomes
    // 141 by 200.
    if (ShapeOf(box) > shape)
        return {Truncated(shape * box.cy + 0.5), box.cy};
    return {box.cx, Truncated(box.cx / shape + 0.5)};
}

RECT FitRectIntoRect(SIZE size, const RECT& box)
{
    const double shape = ShapeOf(size);
    if (ShapeOf({WidthOf(box), HeightOf(box)}) > shape)
    {
        const double width = shape * HeightOf(box);
        return RectAt(box.left + Truncated((WidthOf(box) - width) / 2), box.top, Truncated(width), HeightOf(box));
    }
    const double height = WidthOf(box) / shape;
    return RectAt(box.left, box.top + Truncated((HeightOf(box) - height) / 2), WidthOf(box), Truncated(height));
}

SIZE GetNupGrid(int count, bool landscape)
{
    constexpr SIZE kGrids[] = {{2, 1}, {2, 2}, {3, 2}, {4, 2}, {3, 3}, {4, 4}};
    const SIZE* grid = std::ranges::find(kGrids, count, [](SIZE cells) { return cells.cx * cells.cy; });
    // A count without a grid, 1 among them, gets a single cell.
    return grid == std::end(kGrids) ? SIZE{1, 1} : TurnedIf(landscape, *grid);
}

int NupPageNumber(SIZE grid, NupOrder order, int row, int column)
{
    const auto [columns, rows] = grid;
    const int cell = row * columns + column;
    if (columns * rows <= 2)
        return order == NupOrder::AcrossFromLeft ? cell + 1 : columns * rows - cell;
    // In a grid of 3 columns and 2 rows, the top left cell is 1, 1, 3 and 5 in these four orders.
    switch (order)
    {
    case NupOrder::AcrossFromLeft:
        return cell + 1;
    case NupOrder::DownFromLeft:
        return column * rows + row + 1;
    case NupOrder::AcrossFromRight:
        return (row + 1) * columns - column;
    case NupOrder::DownFromRight:
        return (columns - 1 - column) * rows + row + 1;
    }
    // Reached by a stored order outside the enum, which ReadPaperLayout does not check.
    // DrawMiniPage takes 0 as no number.
    return 0;
}

// A very narrow sheet keeps one pixel, since its sides are divided by.
RECT GetSheetRect(const PaperLayout& layout, const RECT& client)
{
    RECT area = Shrunk(client, kPreviewMargin);
    area.bottom -= kSizeTextHeight;
    const SIZE size = FitSizeIntoBox({WidthOf(area), HeightOf(area)}, layout.SheetAsDrawn());
    return CentredIn(area, {std::max(size.cx, 1L), std::max(size.cy, 1L)});
}

RECT GetPageRect(const PaperLayout& layout, const RECT& client)
{
    if (layout.type != LayoutType::Normal)
        return {};
    const RECT sheet = GetSheetRect(layout, client);
    const SIZE paper = layout.PaperAsDrawn();
    if (layout.fit)
        return FitRectIntoRect(paper, sheet);

    // One factor per axis, since the sheet's sides were rounded to pixels separately.
    const double pixelsX = static_cast<double>(WidthOf(sheet)) / layout.SheetAsDrawn().cx;
    const double pixelsY = static_cast<double>(HeightOf(sheet)) / layout.SheetAsDrawn().cy;
    const double scale = static_cast<double>(layout.placement.scale) / PagePlacement::kFullScale;
    const double width = paper.cx * scale * pixelsX;
    const double height = paper.cy * scale * pixelsY;
    const double left = layout.centre ? (WidthOf(sheet) - width) / 2 : layout.placement.left * pixelsX;
    const double top = layout.centre ? (HeightOf(sheet) - height) / 2 : layout.placement.top * pixelsY;
    return RectAt(sheet.left + Truncated(left), sheet.top + Truncated(top), Truncated(width), Truncated(height));
}

int32_t Truncated(double value)
{
    // Casting a double beyond the range of int32_t is undefined, hence the limits first. Seven
    // values at 2^28 still add up without overflow. NaN fails the comparison and gives the lower
    // limit.
    constexpr double kLimit = 1 << 28;
    return value > -kLimit ? static_cast<int32_t>(std::min(value, kLimit)) : static_cast<int32_t>(-kLimit);
}
