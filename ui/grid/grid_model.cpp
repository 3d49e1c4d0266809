#include "ui/grid/grid_model.h"

namespace
{

constexpr int kImageColumnPadding = 5;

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

GridColumn* GridModel::AddColumn(Owned<GridColumn> newColumn)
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
    return column;
}

GridColumn* GridModel::GetColumn(int column) const
{
    return column >= 0 && column < ColumnCount() ? m_displayOrder[column] : nullptr;
}

GridColumn* GridModel::FindColumn(int columnId) const
{
    return ElementAt(m_columns, columnId);
}

int GridModel::GetColumnId(int column) const
{
    const GridColumn* const record = GetColumn(column);
    return record ? record->id : 0;
}

int GridModel::GetColumnWidth(int column) const
{
    const GridColumn* const record = GetColumn(column);
    return record ? record->width : 0;
}

bool GridModel::SetColumnWidth(int column, int width)
{
    GridColumn* const record = GetColumn(column);
    if (!record || record->fixed || record->width == width)
        return false;
    record->width = std::max(width, 0);
    return true;
}

bool GridModel::SetColumnStyle(int column, GridCellKind kind, GridStyle style)
{
    GridColumn* const record = GetColumn(column);
    if (!record)
        return false;
    record->kind = kind;
    record->style = NormaliseStyle(style);
    return true;
}

void GridModel::MoveColumn(int column, int insertBefore)
{
    if (!GetColumn(column) || insertBefore < 0 || insertBefore > ColumnCount())
        return;
    GridColumn** const moved = m_displayOrder.begin() + column;
    GridColumn** const place = m_displayOrder.begin() + insertBefore;
    if (moved < place)
        std::rotate(moved, moved + 1, place);
    else
        std::rotate(place, moved, moved + 1);
}

int GridModel::WidthBefore(int column) const
{
    int width = 0;
    for (int before = 0; before < column; ++before)
        width += GetColumnWidth(before);
    return width;
}

int GridModel::AddRow(const wchar_t* text, int image, GridCellKind kind, GridStyle style)
{
    Owned<GridRow> row = m_columns.IsEmpty() ? nullptr : MakeRow(ColumnCount(), kind, NormaliseStyle(style));
    if (!row || Failed(StrBufAssignW(row->cells[0].text, text)))
        return kNoRow;
    row->cells[0].image = image;
    if (!m_rows.Append(std::move(row)))
        return kNoRow;
    return RowCount() - 1;
}

bool GridModel::DeleteRow(int row)
{
    if (!GetRow(row))
        return false;
    m_rows.RemoveAt(row);
    selection.OnRowDeleted(row);
    return true;
}

void GridModel::DeleteAllRows()
{
    m_rows.Clear();
    selection = {};
}

GridRow* GridModel::GetRow(int row) const
{
    return ElementAt(m_rows, row);
}

uintptr_t GridModel::GetRowData(int row) const
{
    const GridRow* const record = GetRow(row);
    return record ? record->data : 0;
}

bool GridModel::SetRowData(int row, uintptr_t data)
{
    GridRow* const record = GetRow(row);
    if (record)
        record->data = data;
    return record != nullptr;
}

GridCell* GridModel::GetCell(int row, int columnId) const
{
    const GridRow* const record = GetRow(row);
    return record ? ElementAt(record->cells, columnId) : nullptr;
}

bool GridModel::SetCellText(int row, int columnId, const wchar_t* text)
{
    GridCell* const cell = GetCell(row, columnId);
    if (!cell || Failed(StrBufAssignW(cell->text, text)))
        return false;
    const bool isChoice = GetCellKind(row, columnId) == LCK_CHOICE;
    cell->value = isChoice ? FindListText(*GetCellList(row, columnId), cell->text.Text()) : kNoChoice;
    return true;
}

bool GridModel::SetCellComboSel(int row, int columnId, int index)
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

bool GridModel::SetCellValue(int row, int columnId, int value)
{
    if (!IsBox(GetCellKind(row, columnId)))
        return false;
    GetCell(row, columnId)->value = value;
    return true;
}

bool GridModel::SetCellImage(int row, int columnId, int image)
{
    GridCell* const cell = GetCell(row, columnId);
    if (cell)
        cell->image = image;
    return cell != nullptr;
}

const wchar_t* GridModel::GetCellText(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    return cell ? cell->text.Text() : L"";
}

GridCellKind GridModel::GetCellKind(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    if (!cell)
        return LCK_TEXT;
    return cell->kind != LCK_TEXT ? cell->kind : m_columns[columnId].kind;
}

GridStyle GridModel::GetCellStyle(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    if (!cell)
        return LCS_DEFAULT;
    return cell->style != LCS_DEFAULT ? cell->style : m_columns[columnId].style;
}

const GridChoices* GridModel::GetCellList(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    if (!cell)
        return nullptr;
    return cell->choices ? cell->choices : &m_columns[columnId].choices;
}

GridCellColors GridModel::GetCellColors(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    return cell ? GridCellColors{cell->backColor, cell->textColor} : DefaultColors();
}

int GridModel::GetCellImage(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    return cell ? cell->image : kNoImage;
}

bool GridModel::IsLiveLink(GridPosition cell) const
{
    const int columnId = GetColumnId(cell.column);
    return GetCellKind(cell.row, columnId) == LCK_LINK && !HasFlag(GetCellStyle(cell.row, columnId), LCS_READONLY);
}

int GridModel::FindListText(const GridChoices& list, const wchar_t* text)
{
    const auto found = std::ranges::find_if(list, [text](const CStrBufW& choice) {
        return choice.IsEmpty() ? TextView(text).empty() : StrBufEqualsW(choice, text, true);
    });
    return found == list.end() ? kNoChoice : static_cast<int>(found - list.begin());
}

GridPosition GridModel::GetSelection(bool cellSelection) const
{
    const int row = selection.LeadingRow();
    return {row, cellSelection && row != kNoRow ? selection.current.column : kNoColumn};
}

bool GridModel::ChangeSelection(int row, SelectFlags flags, bool singleSelection)
{
    const bool extend = HasFlag(flags, SelectFlags::Extend) && !singleSelection;
    const bool toggle = HasFlag(flags, SelectFlags::Toggle) && !extend;
    const bool unchanged = !toggle && selection.IsOnly(row);
    if (!extend || unchanged || selection.anchor == kNoRow)
        selection.anchor = row;

    if (!toggle || singleSelection)
    {
        selection.SetRange(std::min(selection.anchor, row), std::max(selection.anchor, row));
        return !unchanged;
    }
    if (selection.Contains(row))
    {
        selection.Remove(row);
        return false;
    }
    selection.Add(row);
    return true;
}

void GridModel::SelectBand(std::optional<GridRowSpan> rows)
{
    if (!rows)
    {
        selection.DeselectAll();
        selection.anchor = kNoRow;
        return;
    }
    selection.SetRange(rows->first, rows->last);
    selection.anchor = rows->first;
    selection.current = {rows->last, kNoColumn};
}
