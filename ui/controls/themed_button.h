// A push button that the library draws itself, so that it can show an icon and have a drop-down part. Its parent
// reflects notifications.
#pragma once

#include "ui/controls/button_face.h"
#include "ui/window/hover_tracker.h"
#include "ui/window/window_impl.h"

class CImageStrip;

// The code of the WM_NOTIFY that says that the user opened the drop-down part.
inline constexpr UINT kButtonDropDown = 0x8066;

struct ButtonDropDownNotification
{
    NMHDR header;
    POINT menuPosition; // in the button's client coordinates
};

class CThemedButton : public CWindowImpl
{
public:
    bool SubclassWindow(HWND window);

    // Shown instead of the text. The strip is not copied; null brings the text back.
    void SetImage(const CImageStrip* strip, int cell);

    // The drop-down part is there until it is switched off.
    void SetDropDownArrow(bool show);

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

private:
    void DrawItem(const DRAWITEMSTRUCT& item);
    RECT DrawFace(HDC dc, const RECT& rect, ButtonState state, bool themed) const;
    void DrawArrowPart(HDC dc, RECT& content, bool disabled, bool themed) const;
    void DrawContent(HDC dc, const RECT& content, bool disabled, bool themed) const;
    MessageResult OnButtonDown(POINT point);
    MessageResult OnKey(const Message& message);
    void DropDown(int menuLeft);

    CTheme m_theme;
    const CImageStrip* m_strip = nullptr;
    int m_cell = -1;
    bool m_hasArrow = true;
    bool m_isDefault = false;
    bool m_droppedDown = false;
    HoverTracker m_hover;
};
