// The "Settings" tab of the caller's property sheet: the list of pages on the left, and on the right one page at a
// time below its caption. It owns the pages, and saves them when the sheet is applied.
#pragma once

#include "settings_ui/frame/caption_bar.h"
#include "settings_ui/frame/language_watcher.h"
#include "settings_ui/frame/page_layout.h"
#include "settings_ui/frame/page_table.h"
#include "settings_ui/frame/pages_list.h"
#include "settings_ui/frame/sheet_language.h"
#include "settings_ui/page/settings_page.h"

class CSettingsSheet : public CPropertyPageImpl
{
public:
    explicit CSettingsSheet(CDrvUiObject& object);
    ~CSettingsSheet() override;

    // Before the property page is created.
    void Init();

    // False when a page refuses its values. Otherwise the profile is stored, unless the caller gave a page mask.
    bool SaveAllPages();

    // After a profile has been loaded into the object's tree.
    void ApplyProfile(const DEVMODEW& publicPart, const DrvPrivateDevmode& privatePart);

    CSheetLanguage& Language() { return m_language; }
    CPagesList& List() { return m_list; }
    const CPageCaptionBar& CaptionBar() const { return m_captionBar; }
    CSettingsPage* CurrentPage() const { return m_currentPage; }

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnPageRelease() override { m_watcher.Stop(); }

private:
    enum class Mode
    {
        Advanced,
        Simple,
    };

    void OnInitDialog();
    void CreateControls();
    void BuildPages();
    void BuildOrders();

    Mode ModeOfDevmode() const;
    void ShowPages(Mode mode, const CSettingsPage* wanted);
    void HideCurrentPage();
    bool SelectPage(int item);
    bool CreatePageWindow(CSettingsPage& page);
    void OnModeChanged();
    void CustomizePages();

    MessageResult OnNotify(const Message& message);
    LRESULT OnApply();

    LRESULT OnLanguageMessage(const Message& message);
    void Retranslate();
    void RetranslateTabs() const;
    void SetIndicatorTexts();

    // Those that have a window, in the order of the table.
    auto CreatedPages() const;

    CDrvUiObject& m_object;
    CSheetLanguage m_language;
    CImageStrip m_icons;
    CPageCaptionBar m_captionBar;
    CPagesList m_list;
    std::array<Owned<CSettingsPage>, kSettingsPageCount> m_pages; // null where memory ran out
    CSettingsPage* m_currentPage = nullptr;
    Mode m_mode = Mode::Advanced;
    PageOrder m_advancedOrder;
    PageOrder m_simpleOrder;
    uint32_t m_pageMask = 0;
    bool m_callerGaveMask = false;
    bool m_storeFailed = false;
    CLanguageWatcher m_watcher;
};
