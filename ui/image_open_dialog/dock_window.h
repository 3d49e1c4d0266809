// A thinly framed window that clings to one side of another. Its one child fills it, and its far edge resizes it.
#pragma once

#include "ui/image_open_dialog/open_dialog_state.h"
#include "ui/window/window_impl.h"

enum class DockSide
{
    Left,
    Right,
    Top,
    Bottom,
};

// Where a pane belongs on that side of a dialog, keeping its thickness. All in screen pixels, as is the next.
RECT DockedRect(DockSide side, const RECT& dialog, const RECT& pane);

// The answer of a docked pane to WM_NCHITTEST.
int HitTestDockedPane(DockSide side, const RECT& pane, POINT point);

class CDockWindow : public CWindowImpl
{
public:
    // Passes the parameters of WM_ACTIVATE on to the content.
    static constexpr UINT kActivateContentMessage = WM_APP + 6;

    // Hidden, and of no size. With WS_CHILD it lies inside `owner`, and the user cannot resize it.
    bool Create(HWND owner, DWORD style = WS_POPUP);

    virtual bool CreateContent() { return true; }
    virtual void SetLayout(const PaneLayout&) {}
    virtual PaneLayout GetLayout() const { return {}; }

    DockSide Side() const { return m_side; }
    void SetSide(DockSide side) { m_side = side; }

    // Chooses the colours of frame and background.
    void SetActive(bool active);

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void SetContent(CWindow content);

private:
    int FrameWidth() const;
    int HitTest(POINT point) const;
    void PlaceContent() const;
    void EraseBackground(HDC dc) const;
    void PaintFrame(HDC dc) const;

    bool m_active = true;
    bool m_isChild = false;
    CWindow m_content;
    DockSide m_side = DockSide::Bottom;
};
