// The grid's columns, rows and cells.
#include "ui/drawing/shapes.h"
#include "ui/grid/grid_drawing.h"
#include "ui/grid/list_ctrl.h"

namespace
{

constexpr int kImageColumnPadding = 5;
constexpr int kAutoSizePadding = 20;

GridCellColors DefaultColors()
{
    return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
}

template <typename T>
T* ElementAt(const COwnedArray<T>& array, int index)
{
    return static_cast<uint32_t>(index) < array.Count() ? &array[index] : nullptr;
}

Owned<GridRow> MakeRow(int cellCount, GridCellKind kind, GridStyle style)
{
    Owned<GridRow> row = MakeOwned<GridRow>();
    for (int i = 0; row && i < cellCount; ++i)
    {
        GridCell* const cell = row->cells.Append(MakeOwned<GridCell>());
        if (!cell)
            return nullptr;
        cell->kind = kind;
        cell->style = style;
        cell->backColor = DefaultColors().back;
        cell->textColor = DefaultColors().text;
    }
    return row;
}

} // namespace

GridColumn* CListCtrl::AddColumn(Owned<GridColumn> newColumn)
{
    GridColumn* const column = m_columns.Append(std::move(newColumn));
    if (!column)
        return nullptr;
    column->id = ColumnCount();
    if (!m_displayOrder.Append(column))
    {
        m_columns.RemoveAt(column->id);
        return nullptr;
    }
    if (column->text.IsEmpty() && column->headerImage != kNoImage)
    {
        column->width = kGridImageSize + kImageColumnPadding;
        column->style |= LCS_CENTER;
    }
    column->style = NormaliseStyle(column->style);
    UpdateScrollBars();
    Invalidate();
    return column;
}

GridColumn* CListCtrl::GetColumn(int column) const
{
    return column >= 0 && column < ColumnCount() ? m_displayOrder[column] : nullptr;
}

GridColumn* CListCtrl::FindColumn(int columnId) const
{
    return ElementAt(m_columns, columnId);
}

int CListCtrl::GetColumnId(int column) const
{
    const GridColumn* const record = GetColumn(column);
    return record ? record->id : 0;
}

int CListCtrl::GetColumnWidth(int column) const
{
    const GridColumn* const record = GetColumn(column);
    return record ? record->width : 0;
}

bool CListCtrl::SetColumnWidth(int column, int width)
{
    GridColumn* const record = GetColumn(column);
    if (record && !record->fixed && record->width != width)
    {
        record->width = std::max(width, 0);
        UpdateScrollBars();
        Invalidate();
    }
    return record != nullptr;
}

bool CListCtrl::SetColumnStyle(int column, GridCellKind kind, GridStyle style)
{
    GridColumn* const record = GetColumn(column);
    if (!record)
        return false;
    record->kind = kind;
    record->style = NormaliseStyle(style);
    return true;
}

bool CListCtrl::AutoSizeColumn(int column)
{
    const GridColumn* const record = GetColumn(column);
    const ClientDc dc(Handle());
    if (!record || record->fixed || !dc.Get() || !m_visuals.font)
        return false;

    const auto widthOf = [&](std::wstring_view text) { return MeasureText(dc.Get(), m_visuals.font.Get(), text).cx; };
    const LONG imageWidth = options.cellImages ? ImageSizeOf(options.cellImages).cx : 0;
    LONG widest = widthOf(record->text);
    for (const GridRow* row : m_rows)
    {
        if (const GridCell* const cell = ElementAt(row->cells, record->id))
            widest = std::max(widest, widthOf(cell->text) + (cell->image == kNoImage ? 0 : imageWidth));
    }
    return SetColumnWidth(column, widest + kAutoSizePadding);
}

int CListCtrl::AddRow(const wchar_t* text, int image, GridCellKind kind, GridStyle style)
{
    Owned<GridRow> row = m_columns.IsEmpty() ? nullptr : MakeRow(ColumnCount(), kind, NormaliseStyle(style));
    if (!row || Failed(StrBufAssignW(row->cells[0].text, text)))
        return kNoRow;
    row->cells[0].image = image;
    if (!m_rows.Append(std::move(row)))
        return kNoRow;
    UpdateScrollBars();
    Invalidate();
    return RowCount() - 1;
}

bool CListCtrl::DeleteRow(int row)
{
    if (!GetRow(row))
        return false;
    CancelEdit();
    HideTitleTip(true);
    m_rows.RemoveAt(row);
    m_selection.OnRowDeleted(row);
    UpdateScrollBars();
    Invalidate();
    return true;
}

void CListCtrl::DeleteAllRows()
{
    CancelEdit();
    HideTitleTip(true);
    m_rows.Clear();
    m_selection = {};
    UpdateScrollBars();
    Invalidate();
}

GridRow* CListCtrl::GetRow(int row) const
{
    return ElementAt(m_rows, row);
}

uintptr_t CListCtrl::GetRowData(int row) const
{
    const GridRow* const record = GetRow(row);
    return record ? record->data : 0;
}

bool CListCtrl::SetRowData(int row, uintptr_t data)
{
    GridRow* const record = GetRow(row);
    if (record)
        record->data = data;
    return record != nullptr;
}

GridCell* CListCtrl::GetCell(int row, int columnId) const
{
    const GridRow* const record = GetRow(row);
    return record ? ElementAt(record->cells, columnId) : nullptr;
}

bool CListCtrl::SetCellText(int row, int columnId, const wchar_t* text)
{
    GridCell* const cell = GetCell(row, columnId);
    if (!cell || Failed(StrBufAssignW(cell->text, text)))
        return false;
    const bool isChoice = GetCellKind(row, columnId) == LCK_CHOICE;
    cell->value = isChoice ? FindListText(*GetCellList(row, columnId), cell->text.Text()) : kNoChoice;
    return true;
}

bool CListCtrl::SetCellComboSel(int row, int columnId, int index)
{
    const GridChoices* const list = GetCellList(row, columnId);
    if (!list)
        return false;
    GridCell& cell = *GetCell(row, columnId);
    const bool inList = static_cast<size_t>(index) < list->size();
    if (Failed(cell.text.Assign(inList ? (*list)[index].View() : L"")))
        return false;
    cell.value = inList ? index : kNoChoice;
    return true;
}

bool CListCtrl::SetCellValue(int row, int columnId, int value)
{
    if (!IsBox(GetCellKind(row, columnId)))
        return false;
    GetCell(row, columnId)->value = value;
    return true;
}

bool CListCtrl::SetCellImage(int row, int columnId, int image)
{
    GridCell* const cell = GetCell(row, columnId);
    if (cell)
        cell->image = image;
    return cell != nullptr;
}

const wchar_t* CListCtrl::GetCellText(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    return cell ? cell->text.Text() : L"";
}

GridCellKind CListCtrl::GetCellKind(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    if (!cell)
        return LCK_TEXT;
    return cell->kind != LCK_TEXT ? cell->kind : m_columns[columnId].kind;
}

GridStyle CListCtrl::GetCellStyle(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    if (!cell)
        return LCS_DEFAULT;
    return cell->style != LCS_DEFAULT ? cell->style : m_columns[columnId].style;
}

const GridChoices* CListCtrl::GetCellList(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    if (!cell)
        return nullptr;
    return cell->choices ? cell->choices : &m_columns[columnId].choices;
}

HFONT CListCtrl::GetCellFont(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    if (!cell)
        return nullptr;
    return cell->font ? cell->font : m_visuals.font.Get();
}

GridCellColors CListCtrl::GetCellColors(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    return cell ? GridCellColors{cell->backColor, cell->textColor} : DefaultColors();
}

int CListCtrl::GetCellImage(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    return cell ? cell->image : kNoImage;
}

int CListCtrl::FindListText(const GridChoices& list, const wchar_t* text)
{
    const auto found = std::ranges::find_if(list, [text](const CStrBufW& choice) {
        return choice.IsEmpty() ? TextView(text).empty() : StrBufEqualsW(choice, text, true);
    });
    return found == list.end() ? kNoChoice : static_cast<int>(found - list.begin());
}
