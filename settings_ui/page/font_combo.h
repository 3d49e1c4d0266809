// A drop-down list of the installed fonts.
#pragma once

#include "settings_ui/page/combo_box.h"
#include "ui/helpers/font_list.h"

class CFontCombo : public CComboBox
{
public:
    static constexpr wchar_t kFallbackFont[] = L"Arial";

    using CComboBox::CComboBox;

    void Fill() const
    {
        FontList fonts;
        EnumInstalledFonts(fonts);
        for (const FontListEntry& font : fonts)
            Add(font.name);
    }

    // Selects the first font whose name begins with `name`. Without one, `name` becomes the fallback; when that is not
    // installed either, nothing is selected.
    void SelectFont(CStrBufW& name) const
    {
        if (FindStart(name.Text()) == CB_ERR)
            name = kFallbackFont;
        SelectOrNone(FindStart(name.Text()));
    }

    // The fallback without a selection.
    CStrBufW SelectedFont() const
    {
        wchar_t name[FontListEntry::kNameSize] = {};
        return Send(CB_GETLBTEXT, Selection(), name) > 0 ? name : kFallbackFont;
    }
};
