// The "Detection Options" and "Display Options" of the Bookmarks page, which edit the rule of one item at a time.
#pragma once

#include "settings_ui/page/color_button.h"
#include "settings_ui/page/font_combo.h"
#include "settings_ui/page/settings_page.h"
#include "settings_ui/pages/bookmarks/bookmark_template.h"

class CBookmarkRuleEditor
{
public:
    explicit CBookmarkRuleEditor(CSettingsPage& page);

    void Attach();

    // Also after a change of language.
    void FillLists();

    // Stores the controls into the rule that was shown so far, and shows this one, if any. A rule has to be replaced
    // here before it is freed.
    void Edit(BookmarkRule* rule);

    // Until this is called, the rule knows of no change but those of its criteria.
    void Store();

    void UpdateEnableStates(bool bookmarksEnabled, bool openedByItem) const;

    // True when the message changed a criterion or a size of the rule.
    bool OnChange(const Message& message) const;

    NumericFields Fields() const { return m_numericFields; }

private:
    void Show(BookmarkRule& rule);
    CFontCombo Fonts() const;
    CComboBox Combo(int id) const { return m_page.Item(id); }

    CSettingsPage& m_page;
    BookmarkRule* m_rule = nullptr;
    CColorButton m_detectionColour;
    CColorButton m_displayColour;
    CNumEdit m_size;
    CNumEdit m_tolerance;
    const NumericFieldRow m_numericFields[2];
};
