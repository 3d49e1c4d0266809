// The page for the title, author and other information that goes into each document.
#include "resources/document_info/ids.h"
#include "settings_ui/page/settings_page.h"
#include "settings_ui/pages/document_info/producer.h"
#include "settings_ui/pages/factories.h"

namespace
{

constexpr wchar_t kEnabledKey[] = L"DocInfo.Enabled";
constexpr wchar_t kAddXmpKey[] = L"DocInfo.AddXMP";

constexpr Binding kBindings[] = {
    BindCheck(IDC_DOCINFO_ENABLED, kEnabledKey, Write::Both),
    BindCheck(IDC_DOCINFO_ASK, L"DocInfo.AskForDocInfo"),
    BindCheck(IDC_DOCINFO_ADD_XMP, kAddXmpKey),
    BindText(IDC_DOCINFO_TITLE, L"DocInfo.Title"),
    BindText(IDC_DOCINFO_SUBJECT, L"DocInfo.Subject"),
    BindText(IDC_DOCINFO_AUTHOR, L"DocInfo.Author"),
    BindText(IDC_DOCINFO_KEYWORDS, L"DocInfo.Keywords"),
    BindText(IDC_DOCINFO_CREATOR, L"DocInfo.Creator"),
};

class CDocInfoPage : public CSettingsPage
{
public:
    explicit CDocInfoPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

private:
    void OnInitDialog() override { Item(IDC_DOCINFO_PRODUCER).SetText(BuildProducerString(ThisModule()).Text()); }
    void OnShow() override { UpdateEnableStates(); }
    void LoadControls() override;
    void UpdateEnableStates() override;
    void OnBoundControlChanged(int controlId) override;
    bool Save() override;

    // The user's own choice, which the check box shows again when PDF/A no longer forces it.
    bool m_wantsXmp = false;
};

void CDocInfoPage::LoadControls()
{
    CSettingsPage::LoadControls();
    m_wantsXmp = Settings().GetBool(kAddXmpKey);
}

void CDocInfoPage::UpdateEnableStates()
{
    EnableItems({IDC_DOCINFO_GROUP, IDC_DOCINFO_TITLE_LABEL, IDC_DOCINFO_TITLE, IDC_DOCINFO_SUBJECT_LABEL,
                 IDC_DOCINFO_SUBJECT, IDC_DOCINFO_AUTHOR_LABEL, IDC_DOCINFO_AUTHOR, IDC_DOCINFO_KEYWORDS_LABEL,
                 IDC_DOCINFO_KEYWORDS, IDC_DOCINFO_CREATOR_LABEL, IDC_DOCINFO_CREATOR, IDC_DOCINFO_PRODUCER_LABEL,
                 IDC_DOCINFO_PRODUCER},
                Settings().GetBool(kEnabledKey));
    Item(IDC_DOCINFO_ADD_XMP).Enable(!IsPdfA());
    Item(IDC_DOCINFO_ADD_XMP).SetChecked(m_wantsXmp || IsPdfA());
}

void CDocInfoPage::OnBoundControlChanged(int controlId)
{
    if (controlId == IDC_DOCINFO_ADD_XMP)
        m_wantsXmp = Item(controlId).IsChecked();
    CSettingsPage::OnBoundControlChanged(controlId);
}

bool CDocInfoPage::Save()
{
    // PDF/A may have been chosen or given up since the page was last shown.
    m_wantsXmp |= IsPdfA();
    UpdateEnableStates();
    return CSettingsPage::Save();
}

} // namespace

Owned<CSettingsPage> CreateDocumentInfoPage(const PageSite& site)
{
    return MakeOwned<CDocInfoPage>(site);
}
