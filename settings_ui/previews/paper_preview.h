// The picture of the output sheet on the Paper page. In the normal layout the user can move and scale the page in it.
#pragma once

#include "foundation/language/ui_language.h"
#include "foundation/windows/gdi.h"
#include "settings_ui/previews/page_dragging.h"
#include "ui/window/window_impl.h"

// The code of the WM_COMMAND that tells the parent to take over Layout().placement.
inline constexpr UINT kPagePlacementChanged = 0x10;

class CPaperPreview : public CWindowImpl
{
public:
    // Subclasses a static control that has SS_NOTIFY.
    bool Attach(HWND control, const CUiLanguage* language);

    void Update(const PaperLayout& layout);
    const PaperLayout& Layout() const { return m_layout; }

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

private:
    void Paint(HDC target) const;
    MessageResult OnButtonDown(POINT point);
    MessageResult OnMouseMove(POINT point);
    MessageResult OnKey(WPARAM key);
    void Place(const PagePlacement& placement);

    PaperLayout m_layout;
    PageDrag m_drag; // while the mouse is captured
    const CUiLanguage* m_language = nullptr;
    UniqueFont m_font;
};
