// A popup menu: one of a menu resource, translated, or one built by code.
#pragma once

#include "foundation/language/ui_language.h"
#include "foundation/windows/handles.h"
#include "foundation/windows/window_translation.h"

class CPopupMenu
{
public:
    CPopupMenu(int resourceId, int popupIndex, const CUiLanguage* language)
        : m_bar(LoadMenuW(ThisModule(), MAKEINTRESOURCEW(resourceId))), m_popup(GetSubMenu(m_bar.Get(), popupIndex))
    {
        if (m_popup && language && language->Manager())
            Lang_TranslateMenu(*language->Manager(), m_popup);
    }

    // Takes over a popup that was built by code.
    explicit CPopupMenu(HMENU popup) : m_bar(popup), m_popup(popup) {}

    HMENU Get() const { return m_popup; }

    // The command that the user chose, or 0.
    int Track(HWND owner, POINT screen, UINT flags = 0) const
    {
        return TrackPopupMenu(m_popup, TPM_RETURNCMD | flags, screen.x, screen.y, 0, owner, nullptr);
    }

private:
    UniqueResource<HMENU, DestroyMenu> m_bar;
    HMENU m_popup;
};
