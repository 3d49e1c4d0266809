// The menu from which the user puts a text macro into an edit field.
#pragma once

#include "driver/settings/text_macros.h"
#include "settings_ui/page/popup_menu.h"
#include "ui/window/window.h"

enum class PageMacro : bool
{
    Offer,
    Omit,
};

// Opens below the button. A chosen macro replaces the field's selection, which the field reports as it does typing.
inline void InsertMacroFromMenu(CWindow button, CWindow edit, PageMacro pageMacro, const CUiLanguage* language)
{
    const CPopupMenu menu(BuildMacroMenu(pageMacro == PageMacro::Omit, language));
    const RECT place = button.ScreenRect();
    const auto macro = MacroOfMenuCommand(menu.Track(button.Parent(), {place.left, place.bottom + 1}));
    if (!macro)
        return;
    edit.Send(EM_REPLACESEL, TRUE, FormatText(L"%%[%s]", MacroName(*macro)).Text());
    edit.Focus();
}
