// The grid's columns, rows and cells, which its model keeps; the window adds scroll ranges, repainting and the editor.
#include "ui/drawing/shapes.h"
#include "ui/grid/grid_drawing.h"
#include "ui/grid/list_ctrl.h"

namespace
{

constexpr int kAutoSizePadding = 20;

} // namespace

GridColumn* CListCtrl::AddColumn(Owned<GridColumn> newColumn)
{
    GridColumn* const column = m_model.AddColumn(std::move(newColumn));
    if (!column)
        return nullptr;
    UpdateScrollBars();
    Invalidate();
    return column;
}

bool CListCtrl::SetColumnWidth(int column, int width)
{
    if (!GetColumn(column))
        return false;
    if (m_model.SetColumnWidth(column, width))
    {
        UpdateScrollBars();
        Invalidate();
    }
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
    for (int row = 0; row < RowCount(); ++row)
    {
        if (const GridCell* const cell = GetCell(row, record->id))
            widest = std::max(widest, widthOf(cell->text) + (cell->image == kNoImage ? 0 : imageWidth));
    }
    return SetColumnWidth(column, widest + kAutoSizePadding);
}

int CListCtrl::AddRow(const wchar_t* text, int image, GridCellKind kind, GridStyle style)
{
    const int row = m_model.AddRow(text, image, kind, style);
    if (row == kNoRow)
        return kNoRow;
    UpdateScrollBars();
    Invalidate();
    return row;
}

bool CListCtrl::DeleteRow(int row)
{
    if (!GetRow(row))
        return false;
    CancelEdit();
    HideTitleTip(true);
    m_model.DeleteRow(row);
    UpdateScrollBars();
    Invalidate();
    return true;
}

void CListCtrl::DeleteAllRows()
{
    CancelEdit();
    HideTitleTip(true);
    m_model.DeleteAllRows();
    UpdateScrollBars();
    Invalidate();
}

HFONT CListCtrl::GetCellFont(int row, int columnId) const
{
    const GridCell* const cell = GetCell(row, columnId);
    if (!cell)
        return nullptr;
    return cell->font ? cell->font : m_visuals.font.Get();
}
