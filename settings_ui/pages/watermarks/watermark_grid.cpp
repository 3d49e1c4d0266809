/*
 * Lays out the grid of watermarks and translates between its cells and WatermarkRecord. Attach
 * creates the columns from one table, SetLanguage then gives them titles and placement choices,
 * and ShowRecord and ReadCell carry values in either direction. The table is indexed by column id
 * throughout, and placement choices by the value of WatermarkPlacement.
 */
#include "settings_ui/pages/watermarks/watermark_grid.h"

#include "settings_ui/pages/watermarks/watermark_list.h"
#include "ui/helpers/translation.h"

namespace
{

struct ColumnInfo
{
    const wchar_t* title; // null: a picture stands for it, and gives the column its width
    int width;
    GridCellKind kind;
    GridStyle style;
    WatermarkFlags flag = WatermarkFlags::None; // that a check box shows
};

constexpr int kLeastNameWidth = 50;
// Must follow the order of the Column enum, as a column id serves as index here. ShowRecord and
// ReadCell take the flag of a check box from this table.
constexpr ColumnInfo kColumns[CWatermarkGrid::kColumnCount] = {
    {nullptr, 20, LCK_CHECK, LCS_CENTER, WatermarkFlags::InUse},
    {L"Name", 0, LCK_TEXT, LCS_DEFAULT}, // takes what the others leave
    {L"Print On", 100, LCK_CHOICE, LCS_CENTER | LCS_EDITABLE},
    {L"On Background", 100, LCK_CHECK, LCS_CENTER, WatermarkFlags::OnBackground}, // narrower cuts its title short
    {L"View", 55, LCK_CHECK, LCS_CENTER, WatermarkFlags::View},
    {L"Export", 55, LCK_CHECK, LCS_CENTER, WatermarkFlags::Export},
    {L"Print", 55, LCK_CHECK, LCS_CENTER, WatermarkFlags::Print},
};

// Returns null when memory runs out, upon which Attach stops adding columns.
Owned<GridColumn> MakeColumn(const ColumnInfo& info)
{
    Owned<GridColumn> column = MakeOwned<GridColumn>();
    if (!column)
        return nullptr;
    column->width = info.width;
    column->fixed = !info.title;
    column->kind = info.kind;
    column->style = info.style;
    column->headerImage = info.title ? kNoImage : kGridImageSmallCross;
    return column;
}

} // namespace

PlacementNames TranslatePlacementNames(const CUiLanguage* language)
{
    // Must follow the order of WatermarkPlacement: ShowRecord selects a choice by the enum's
    // number, and ReadCell turns the number back.
    PlacementNames names = {L"All Pages", L"First Page Only", L"Last Page Only", L"Even Pages", L"Odd Pages"};
    for (const wchar_t*& name : names)
        name = Translate(language, name);
    return names;
}

void CWatermarkGrid::Attach(HWND control)
{
    options.singleSelection = true;
    options.cellSelection = true;
    options.sortable = false;
    SubclassWindow(control);

    // Keeps space for a vertical scroll bar even while none is shown. The fixed widths add up to
    // 385, so a client width of 500 with a bar of 17 leaves 98 for the name; a width of 400 would
    // leave -2, and the name gets 50.
    int room = WidthOf(ClientRect()) - GetSystemMetrics(SM_CXVSCROLL);
    for (const ColumnInfo& info : kColumns)
    {
        if (!AddColumn(MakeColumn(info)))
            return;
        room -= info.width;
    }
    SetColumnWidth(kName, std::max(room, kLeastNameWidth));
}

void CWatermarkGrid::SetLanguage(const CUiLanguage* language)
{
    // Ends at the first id without a column, so it also copes with a grid whose columns were not
    // all created.
    for (int id = 0; GridColumn* const column = FindColumn(id); ++id)
    {
        if (kColumns[id].title)
            column->text = Translate(language, kColumns[id].title);
        if (id == kPrintOn)
        {
            const PlacementNames names = TranslatePlacementNames(language);
            column->choices.assign(names.begin(), names.end());
        }
    }
    Invalidate();
}

void CWatermarkGrid::ShowRecord(int row, const WatermarkRecord& record)
{
    for (int id = 0; id < kColumnCount; ++id)
    {
        if (kColumns[id].kind == LCK_CHECK)
            SetCellValue(row, id, HasFlag(record.flags, kColumns[id].flag));
    }
    SetCellText(row, kName, record.name.Text());
    // Placements below Range are entries of the list, while a range is free text and is shown as
    // the user typed it.
    if (record.placeType >= WatermarkPlacement::Range)
        SetCellText(row, kPrintOn, record.range.Text());
    else
        SetCellComboSel(row, kPrintOn, static_cast<int>(record.placeType));
    InvalidateCell(row);
}

void CWatermarkGrid::ReadCell(int row, int columnId, WatermarkRecord& record) const
{
    const GridCell* const cell = GetCell(row, columnId);
    if (!cell)
        return;
    if (columnId != kPrintOn)
    {
        // Only the flag of this column changes; the record's other flags stay.
        SetWatermarkFlag(record, kColumns[columnId].flag, cell->value != 0);
    }
    else if (cell->value == kNoChoice)
    {
        // No entry was picked, so the cell holds typed text, which becomes the range.
        record.placeType = WatermarkPlacement::Range;
        record.range = cell->text;
    }
    else
    {
        // The range text stays in the record, though ShowRecord no longer displays it.
        record.placeType = static_cast<WatermarkPlacement>(cell->value);
    }
}
