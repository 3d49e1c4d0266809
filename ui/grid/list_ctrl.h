// The owner-drawn grid: rows of cells under a header whose columns the user can resize and reorder. The window keeps
// its data in a GridModel and asks the grid's layout functions where things are; what it adds is painting, input,
// scrolling, tips, editors and notifications.
//
// Because columns move, they are addressed in two ways. `column` is a place on the screen, counted from the left;
// `columnId` is the number of columns that were added before it. Every operation checks its indices.
#pragma once

#include "ui/grid/drag_drop/drag_support.h"
#include "ui/grid/drag_drop/drop_arrows.h"
#include "ui/grid/editors/in_place_combo.h"
#include "ui/grid/editors/in_place_edit.h"
#include "ui/grid/grid_layout.h"
#include "ui/grid/grid_notifications.h"
#include "ui/grid/grid_options.h"
#include "ui/grid/grid_scene.h"
#include "ui/grid/grid_visuals.h"
#include "ui/grid/scroll_animation.h"
#include "ui/grid/title_tip.h"
#include "ui/grid/type_ahead.h"
#include "ui/window/hover_tracker.h"

class CListCtrl : public CWindowImpl
{
public:
    GridOptions options;

    ~CListCtrl() override;

    // Must run before a dialog with a "ListCtrl" control is created.
    static bool RegisterWindowClass();
    bool Create(const WindowParams& params);
    bool SubclassWindow(HWND window);

    // The column in its place; null when there was none, or no room for it.
    GridColumn* AddColumn(Owned<GridColumn> newColumn);
    int ColumnCount() const { return m_model.ColumnCount(); }
    GridColumn* GetColumn(int column) const { return m_model.GetColumn(column); }
    GridColumn* FindColumn(int columnId) const { return m_model.FindColumn(columnId); }
    int GetColumnId(int column) const { return m_model.GetColumnId(column); }
    int GetColumnWidth(int column) const { return m_model.GetColumnWidth(column); }
    bool SetColumnWidth(int column, int width);
    bool SetColumnStyle(int column, GridCellKind kind, GridStyle style)
    {
        return m_model.SetColumnStyle(column, kind, style);
    }
    bool AutoSizeColumn(int column);

    // Text and image are the first cell's. kNoRow without columns or memory.
    int AddRow(const wchar_t* text = nullptr, int image = kNoImage, GridCellKind kind = LCK_TEXT,
               GridStyle style = LCS_DEFAULT);
    bool DeleteRow(int row);
    void DeleteAllRows();
    int RowCount() const { return m_model.RowCount(); }
    GridRow* GetRow(int row) const { return m_model.GetRow(row); }
    uintptr_t GetRowData(int row) const { return m_model.GetRowData(row); }
    bool SetRowData(int row, uintptr_t data) { return m_model.SetRowData(row, data); }

    // The setters do not repaint. Kind, style and list are the cell's own or else its column's.
    GridCell* GetCell(int row, int columnId) const { return m_model.GetCell(row, columnId); }
    bool SetCellText(int row, int columnId, const wchar_t* text) { return m_model.SetCellText(row, columnId, text); }
    bool SetCellComboSel(int row, int columnId, int index) { return m_model.SetCellComboSel(row, columnId, index); }
    bool SetCellValue(int row, int columnId, int value) { return m_model.SetCellValue(row, columnId, value); }
    bool SetCellImage(int row, int columnId, int image) { return m_model.SetCellImage(row, columnId, image); }
    const wchar_t* GetCellText(int row, int columnId) const { return m_model.GetCellText(row, columnId); } // never null
    GridCellKind GetCellKind(int row, int columnId) const { return m_model.GetCellKind(row, columnId); }
    GridStyle GetCellStyle(int row, int columnId) const { return m_model.GetCellStyle(row, columnId); }
    const GridChoices* GetCellList(int row, int columnId) const { return m_model.GetCellList(row, columnId); }
    HFONT GetCellFont(int row, int columnId) const;
    GridCellColors GetCellColors(int row, int columnId) const { return m_model.GetCellColors(row, columnId); }
    int GetCellImage(int row, int columnId) const { return m_model.GetCellImage(row, columnId); }

    // Ignores case; kNoChoice when the text is not in the list.
    static int FindListText(const GridChoices& list, const wchar_t* text)
    {
        return GridModel::FindListText(list, text);
    }

    // The current row when it is selected, else the first selected one, else kNoRow.
    int GetSelectedRow() const { return m_model.selection.LeadingRow(); }
    GridPosition GetSelection() const { return m_model.GetSelection(options.cellSelection); }
    bool IsRowSelected(int row) const { return m_model.selection.Contains(row); }

    // As a click would: notifies, and opens the cell's editor when the grid has the focus.
    bool SelectRow(int row, int column, SelectFlags flags = SelectFlags::None);

    // Moves the current cell and shows it; selects nothing.
    void SetCurSel(int row, int column);

    // In these kNoColumn means the whole row. A row that is out of view has no rectangle.
    bool EnsureVisible(int row, int column = kNoColumn);
    std::optional<RECT> GetCellRect(int row, int column = kNoColumn) const;
    void InvalidateCell(int row, int column = kNoColumn) const;
    bool IsCellVisible(int row, int column, bool countPartial) const;

    int RowHeight() const { return m_visuals.rowHeight; }
    int HeaderHeight() const { return options.showHeader ? RowHeight() : 0; }
    int VisibleRowCount(bool countPartial) const;
    std::optional<RECT> GetColumnRect(int column) const; // its header item
    std::optional<GridPosition> HitTestCell(POINT point) const;
    std::optional<HeaderHit> HitTestHeader(POINT point) const;

    // True also for a cell that has no editor.
    bool BeginEdit(int row, int column);
    bool IsEditing() const { return m_editing; }

    // Stores the text of an open editor, with the usual notification.
    void CommitEdit() const;

    // For the drop target. The first answers the drop effect.
    DWORD QueryColumnDrop(const FORMATETC& format, const STGMEDIUM& medium, POINT point);
    bool MoveDroppedColumn(const FORMATETC& format);

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;
    virtual void DrawCustomCell(HDC, int /*row*/, int /*column*/, const RECT&) {}
    virtual bool BeginRowDrag() { return false; }

private:
    enum Timer : UINT_PTR
    {
        kShrinkTimer = 1001,
        kEditTimer = 1002,
        kRubberBandTimer = 1003,
        kAnimationTimer = 1004,
    };

    static constexpr UINT kTickMs = 20;
    static constexpr int kHorizontalLine = 5; // pixels

    // From a press of the left button to its release.
    struct ButtonPress
    {
        bool down = false;
        POINT point = {};
        int headerColumn = kNoColumn;
        bool bandAllowed = false; // even where dragging would drag the row
    };

    // Positions are on the screen.
    struct ColumnResize
    {
        int column = kNoColumn;
        int startWidth = 0;
        int pressX = 0;
        std::optional<int> timerStartX;
    };

    // In the coordinates of the content: those of the client area plus the scroll positions.
    struct RubberBand
    {
        bool active = false;
        POINT anchor = {};
        RECT rect = {};
        DWORD lastScrollTime = 0;
    };

    struct ColumnDrag
    {
        int column = kNoColumn;
        int insertBefore = kNoColumn;
    };

    bool OnCreate();
    void OnDestroy();
    bool SetupVisuals();
    void OnThemeChanged();
    void OnTimer(UINT_PTR timer);
    void Notify(UINT code, GridPosition position) const;

    GridView View() const;
    int HorizontalPosition() const { return GetScrollPos(Handle(), SB_HORZ); }
    int VerticalPosition() const { return GetScrollPos(Handle(), SB_VERT); }
    int FirstVisibleRow() const { return GridFirstVisibleRow(View()); }
    int WidthBefore(int column) const { return m_model.WidthBefore(column); }
    int TotalWidth() const { return m_model.TotalWidth(); }
    RECT BodyRect() const { return GridBodyRect(View()); }
    void InvalidateHeader() const;

    void UpdateScrollBars(int bar = SB_BOTH, std::optional<int> position = {});
    void ScrollTo(int bar, int position);
    void OnSize();
    void OnHScroll(int code);
    void OnVScroll(int code);
    void OnMouseWheel(int delta);
    bool StartSmoothScroll(int oldFirstRow, int newFirstRow);
    bool AnimateScroll();
    void StopSmoothScroll();

    GridScene Scene() const;
    CustomCellPainter CustomCells();
    void OnPaint(HDC target);
    void OnNcPaint(const Message& message) const;

    bool IsResizeHandle(const HeaderHit& hit) const;
    void SetHotHeaderColumn(int column);
    void OnHeaderPress(const HeaderHit& hit);
    void OnHeaderClick(int column);
    void ResizeColumnDrag();
    void ShrinkColumnOnTimer();
    bool HasHorizontalBar() const { return (Style() & WS_HSCROLL) != 0; }
    bool IsScrolledFullyRight() const;

    void BeginHeaderDrag();
    UniqueBitmap DrawDragPicture(int column, SIZE size) const;
    bool UpdateDropArrows(POINT point);

    void EditWhenVisible(int row);
    bool UpdateRubberBand(POINT point);
    void SelectRowsInRect();
    bool AutoScrollToPoint(POINT point);

    MessageResult OnMouse(const Message& message);
    void OnLButtonDown(SelectFlags keys, POINT point);
    void OnCellPress(SelectFlags keys, GridPosition cell);
    bool SelectsOnRelease(SelectFlags keys, int row) const;
    void OnLButtonUp(SelectFlags keys, POINT point);
    void OnLButtonDblClk(const Message& message);
    void OnRButtonDown(SelectFlags keys, POINT point);
    void OnRButtonUp(POINT point);
    void OnMouseMove(const Message& message);
    void OnMouseDrag(SelectFlags keys, POINT point);
    void OnCancelMode();
    void EndButtonPress();

    void OnMouseHover(POINT point);
    void OnMouseLeave();
    void SetHotCell(GridPosition cell);
    void UpdateRowToolTip(int row);
    bool UpdateTitleTip(POINT point, GridPosition cell);
    void HideTitleTip(bool forgetCell = false);

    void OnKeyDown(UINT key);
    bool Navigate(UINT key, bool control, bool shift, GridPosition& position);
    void FindRowByLetter(wchar_t letter, GridPosition current);

    void OnEndEdit(const NMLISTEDIT& edit);
    bool ToggleBox(GridPosition position, int tristateCycle);
    void CancelEdit();

    GridModel m_model;

    GridVisuals m_visuals;
    UINT m_wheelLines = 3;
    ScrollAnimation m_animation;
    UniqueBitmap m_animationBitmap;
    bool m_scrollRepeats = false; // the scroll bar is held down: only its first step is animated

    ButtonPress m_press;
    ColumnResize m_resize;
    RubberBand m_band;
    TypeAhead m_typeAhead;

    HoverTracker m_hover;
    GridPosition m_hotCell;
    int m_hotHeaderColumn = kNoColumn;
    RowToolTip m_toolTip;
    CTitleTip m_titleTip;
    GridPosition m_titleTipCell;

    bool m_editing = false;
    CInPlaceEdit m_edit;
    CInPlaceCombo m_combo;

    ColumnDrag m_drag;
    GridDragSupport m_dragSupport;
    CDropArrows m_dropArrows;
};
