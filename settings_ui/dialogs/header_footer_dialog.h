// "Customize ...": edits the three sections of a header or a footer, each shown in its own font and colour.
#pragma once

#include "foundation/windows/gdi.h"
#include "settings_ui/dialogs/settings_dialog.h"
#include "settings_ui/pages/headers_footers/header_footer_set.h"
#include "ui/controls/themed_button.h"
#include "ui/drawing/image_strip.h"

class CHeaderFooterDialog : public CSettingsDialog
{
public:
    CHeaderFooterDialog(const HeaderFooterSet& items, PageEdge edge, const CUiLanguage* language);

    const HeaderFooterSet& Items() const { return m_items; }

private:
    struct SectionControls
    {
        CWindow field;
        UniqueFont font;
        CThemedButton fontButton;
        CThemedButton colorButton;
        CThemedButton macroButton;
    };

    MessageResult ProcessWindowMessage(const Message& message) override;
    MessageResult OnSectionMessage(const Message& message, int section);
    void OnInitDialog() override;
    bool OnOk() override;

    void ShowFont(int section);
    void PickFont(int section);
    void PickColor(int section);

    HeaderFooterSet m_items;
    PageEdge m_edge;
    CImageStrip m_pictures;
    SectionControls m_sections[kSectionCount];
};
