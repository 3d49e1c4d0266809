// The page on which the user picks the dialog's language. A choice goes straight into the registry, where the frame's
// watcher finds it; Apply has nothing to do with it.
#include "resources/languages/ids.h"
#include "settings_ui/frame/messages.h"
#include "settings_ui/frame/settings_sheet.h"
#include "settings_ui/page/fonts.h"
#include "settings_ui/page/report_list.h"
#include "settings_ui/pages/factories.h"

namespace
{

constexpr const wchar_t* kColumnTitles[] = {L"Language Name", L"Lang ID"};
constexpr int kNameColumn = 0;
constexpr int kIdColumnWidth = 100;

// The first row is the built-in language, whose index is -1.
constexpr int32_t LanguageOfRow(int row)
{
    return row - 1;
}

class CLanguagesPage : public CSettingsPage
{
public:
    using CSettingsPage::CSettingsPage;

    void OnLanguageChanged() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void FillLists() override { m_list.SetColumnTitles(kColumnTitles, Language()); }
    void UpdateEnableStates() override;

    CSheetLanguage& Holder() const { return Sheet().Language(); }
    CStrBufW CellText(int row, int column) const;
    LRESULT OnCustomDraw(const NMCUSTOMDRAW& draw) const;
    void SetSelectedAsDefault();
    void OnFollowLocaleClicked();
    void RepaintAll() const { RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); }

    CReportList m_list;
    UniqueFont m_boldFont;
};

void CLanguagesPage::OnLanguageChanged()
{
    FillLists();
    UpdateEnableStates();
    RepaintAll();
}

MessageResult CLanguagesPage::ProcessWindowMessage(const Message& message)
{
    if (m_list.SupplyText(message, [this](int row, int column) { return CellText(row, column); }))
        return 0;
    if (message.IsNotification(IDC_LANGUAGES_LIST, NM_CUSTOMDRAW))
        return OnCustomDraw(message.As<NMCUSTOMDRAW>());

    if (message.IsNotification(IDC_LANGUAGES_LIST, LVN_ITEMCHANGED))
        UpdateEnableStates();
    else if (message.IsCommand(IDC_LANGUAGES_SET_DEFAULT))
        SetSelectedAsDefault();
    else if (message.IsCommand(IDC_LANGUAGES_FOLLOW_LOCALE))
        OnFollowLocaleClicked();
    else
        return CSettingsPage::ProcessWindowMessage(message);
    return 0;
}

void CLanguagesPage::OnInitDialog()
{
    m_boldFont = CreateBoldCopy(Font());
    m_list.Attach(Item(IDC_LANGUAGES_LIST));
    m_list.AddColumn(WidthOf(m_list.ClientRect()) - GetSystemMetrics(SM_CXVSCROLL) - kIdColumnWidth);
    m_list.AddColumn(kIdColumnWidth);
    m_list.SetRowCount(1 + (Holder().IsInitialised() ? Holder().Manager()->Lang_GetCount() : 0));
}

void CLanguagesPage::UpdateEnableStates()
{
    const bool canChoose = Holder().IsInitialised() && !Holder().FollowsLocale();
    Item(IDC_LANGUAGES_FOLLOW_LOCALE).SetChecked(Holder().FollowsLocale());
    EnableItems({IDC_LANGUAGES_FOLLOW_LOCALE}, Holder().IsInitialised());
    EnableItems({IDC_LANGUAGES_GROUP, IDC_LANGUAGES_LIST}, canChoose);
    EnableItems({IDC_LANGUAGES_SET_DEFAULT}, canChoose && m_list.SelectedRow() != CReportList::kNoRow);
}

CStrBufW CLanguagesPage::CellText(int row, int column) const
{
    const int32_t language = LanguageOfRow(row);
    if (language == CLangManager::kBuiltInLanguage)
        return column == kNameColumn ? Translate(L"<Default Language>") : L" ";
    const CLangManager& manager = *Holder().Manager();
    return column == kNameColumn ? manager.Lang_GetName(language) : FormatText(L"0x%x", manager.Lang_GetId(language));
}

LRESULT CLanguagesPage::OnCustomDraw(const NMCUSTOMDRAW& draw) const
{
    if (draw.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    const bool isCurrent = LanguageOfRow(static_cast<int>(draw.dwItemSpec)) == Holder().CurrentIndex();
    SelectObject(draw.hdc, isCurrent ? m_boldFont.Get() : Font());
    return CDRF_NEWFONT;
}

void CLanguagesPage::SetSelectedAsDefault()
{
    const int row = m_list.SelectedRow();
    const int32_t language = LanguageOfRow(row);
    if (row == CReportList::kNoRow || language == Holder().CurrentIndex() || !Holder().Manager()->Lang_Select(language))
        return;
    Holder().StopFollowingLocale();
    Sheet().Post(kLanguageMessage, kStoreLanguage, language);
}

void CLanguagesPage::OnFollowLocaleClicked()
{
    const bool follow = Item(IDC_LANGUAGES_FOLLOW_LOCALE).IsChecked();
    if (follow == Holder().FollowsLocale())
        return;
    if (follow)
    {
        Holder().SelectLanguageFromLocale();
        Sheet().Post(kLanguageMessage, kStoreLanguage, Holder().CurrentIndex());
        RepaintAll();
    }
    else
    {
        Holder().StopFollowingLocale();
    }
    UpdateEnableStates();
}

} // namespace

Owned<CSettingsPage> CreateLanguagesPage(const PageSite& site)
{
    return MakeOwned<CLanguagesPage>(site);
}
