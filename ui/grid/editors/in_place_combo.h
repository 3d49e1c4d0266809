// The grid's editor for choices: a combo box without a frame, through which the cell shows.
#pragma once

#include "ui/drawing/theme.h"
#include "ui/grid/editors/in_place_editor.h"
#include "ui/window/hover_tracker.h"

class CInPlaceCombo : public CInPlaceEditor
{
public:
    bool Show(const EditedCell& cell, bool themed, const GridChoices& choices);

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    CStrBufW EditedText() const override;
    Selection GetSelection() const override;
    void SetSelection(Selection selection) const override;

    bool IsEditable() const { return HasFlag(CellStyle(), LCS_EDITABLE); }
    void Fill(const GridChoices& choices, const wchar_t* text) const;
    bool ReadLayout();
    void OnPaint(HDC target) const;
    void PaintGridBehind(HDC dc) const;
    void PaintButton(HDC dc) const;

    CContainedWindow<CInPlaceCombo> m_editField{*this, &CInPlaceCombo::ProcessKeyMessage};
    CTheme m_theme;
    bool m_themed = false;
    HoverTracker m_hover;
    bool m_mouseSeen = false; // the click that opened the editor does not light up its button
    RECT m_itemRect = {};
    RECT m_buttonRect = {};
};
