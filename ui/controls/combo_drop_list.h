// The list window of a COwnerDrawCombo. It places, paints and scrolls itself by pixels, and leaves only the selection
// to the standard list box.
#pragma once

#include "ui/controls/combo_list_extent.h"
#include "ui/window/window_impl.h"

// The code of a WM_COMMAND to the combo box's parent.
inline constexpr UINT kComboSelectionChanged = 14;

// In DRAWITEMSTRUCT::CtlID: tells this class's requests from those of the list box below it, whose places are wrong.
inline constexpr UINT kOwnPaintingId = 0;

// In DRAWITEMSTRUCT::itemState: the selected entry while another one is hot.
inline constexpr UINT kItemStateOutlined = 0x2000;

class CComboDropList : public CWindowImpl
{
public:
    enum class Report
    {
        Nothing,   // and an open list stays open
        Selection, // CBN_SELCHANGE, and kComboSelectionChanged when it is another entry
        Always,    // both in any case
    };

    CComboDropList(const CWindow& combo, const ComboListExtent& extent);

    // Answers the new selection.
    int SelectIndex(int index, Report report);

    void OnEntriesChanged();

private:
    struct Axis
    {
        int bar;
        int client = 0;
        int position = 0;
        int lineStep = 1;
        int pageStep = 1;
    };

    MessageResult ProcessWindowMessage(const Message& message) override;

    int Selection() const { return static_cast<int>(Send(LB_GETCURSEL)); }
    int ExtentOf(const Axis& axis) const;
    int ClampPosition(const Axis& axis, int position) const;
    RECT EntryRect(int index, int top) const;
    int HitTest(POINT point) const;

    MessageResult OnPositionChanging(WINDOWPOS& request);
    void ShowSelection(bool reset);
    void RecalcLayout(bool reset);
    void ResetScrolling();
    void UpdateScrollBar(const Axis& axis);
    void SetPositions(int x, int y, bool redraw);
    bool EnsureVisible(int index, bool redraw);
    int ScrollTarget(const Axis& axis, int code) const;
    bool Scroll(Axis& axis, int code);
    void Paint(HDC target) const;

    void OnWheel(int delta);
    MessageResult OnMouseMove(POINT point);
    MessageResult OnClick(POINT point);
    void OnKey(UINT key);
    void Dismiss();

    const CWindow& m_combo;
    const ComboListExtent& m_extent;
    Axis m_horizontal = {SB_HORZ};
    Axis m_vertical = {SB_VERT};
    UINT m_wheelLines;
    int m_wheelRemainder = 0;
    int m_hot = -1;
    POINT m_lastCursor = {-1, -1};
    bool m_layingOut = false;
    bool m_layoutNeeded = true;
};
