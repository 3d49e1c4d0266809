// Makes a push button a colour chooser: it shows a swatch, and a click opens the popup. In the text look it resembles a
// drop-down list that names the colour. Its parent reflects notifications, and gets the messages of color_palette.h.
#pragma once

#include "ui/controls/button_face.h"
#include "ui/controls/color_palette.h"
#include "ui/window/hover_tracker.h"
#include "ui/window/window_impl.h"

class CColorPickerButton : public CWindowImpl
{
public:
    bool SubclassWindow(HWND window);

    // May be kAutomaticColor.
    COLORREF GetColor() const { return m_colour; }
    void SetColor(COLORREF colour);

    // What the swatch shows for kAutomaticColor.
    COLORREF GetDefaultColor() const { return m_defaultColour; }
    void SetDefaultColor(COLORREF colour);

    // Null takes the box out of the popup.
    void SetAutomaticText(const wchar_t* text);
    void SetMoreColorsText(const wchar_t* text) { m_moreColoursText = text; }

    // The key below HKEY_CURRENT_USER that keeps the colour dialog's custom colours.
    void SetCustomColorsKey(const wchar_t* key) { m_customColoursKey = key; }

    // Whether the button follows the colour under the mouse while the popup is open.
    bool GetTrackSelection() const { return m_trackSelection; }
    void SetTrackSelection(bool track) { m_trackSelection = track; }

    // Switching it on fits the button's height to its font.
    bool GetTextLook() const { return m_textLook; }
    void SetTextLook(bool textLook);

    // One letter each for red, green and blue.
    void SetChannelLabels(const wchar_t* labels);

    // Whether the text look gives the values of a colour that has a name, too.
    bool GetShowValues() const { return m_showValues; }
    void SetShowValues(bool show);

    // What the text look says.
    CStrBufW ColorText() const;

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

private:
    static constexpr int kChannels = 3;

    void OpenPopup();
    void OnPopupEnded(UINT outcome, COLORREF colour);
    void NotifyParent(UINT id, COLORREF colour) const;
    void OnHoverChanged();

    bool PrepareThemes();
    void DrawItem(const DRAWITEMSTRUCT& item);
    void DrawButtonLook(HDC dc, const DRAWITEMSTRUCT& item, bool themed) const;
    void DrawTextLook(HDC dc, const DRAWITEMSTRUCT& item, bool themed) const;
    RECT DrawThemedField(HDC dc, RECT rect, ButtonState state) const;
    void DrawArrow(bool hot);
    void DrawSwatch(HDC dc, const RECT& rect, int frameColour) const;
    ButtonState StateOf(const DRAWITEMSTRUCT& item) const;

    COLORREF m_colour = kAutomaticColor;
    COLORREF m_colourBeforePopup = kAutomaticColor;
    COLORREF m_defaultColour = GetSysColor(COLOR_APPWORKSPACE);
    CStrBufW m_automaticText = L"Automatic";
    CStrBufW m_moreColoursText = L"More Colors...";
    CStrBufW m_customColoursKey;
    wchar_t m_channelLabels[kChannels] = {L'R', L'G', L'B'};
    bool m_popupOpen = false;
    bool m_trackSelection = false;
    HoverTracker m_hover;
    bool m_textLook = false;
    bool m_showValues = false;
    CTheme m_buttonTheme;
    CTheme m_editTheme;
    CTheme m_comboTheme;
};
