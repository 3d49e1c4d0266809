#include "resources/links/ids.h"
#include "settings_ui/page/color_button.h"
#include "settings_ui/pages/factories.h"
#include "settings_ui/previews/link_style_preview.h"

namespace
{

constexpr const wchar_t* kBorderTypes[] = {L"No Border", L"Underline", L"Rectangle"};
constexpr const wchar_t* kBorderStyles[] = {L"Solid", L"Dashed", L"Dotted"};

constexpr wchar_t kEnabledKey[] = L"Links.Enabled";
constexpr wchar_t kDetectFilesKey[] = L"Links.DetectFiles";
constexpr wchar_t kTypeKey[] = L"Links.Border.Type";
constexpr wchar_t kStyleKey[] = L"Links.Border.Style";
constexpr wchar_t kWidthKey[] = L"Links.Border.Width";
constexpr wchar_t kColorKey[] = L"Links.Border.Color";

constexpr NumberRange kWidthRange = {5, 50, 10};

constexpr Binding kBindings[] = {
    BindCheck(IDC_LINKS_ENABLED, kEnabledKey, Write::Both),
    BindCheck(IDC_LINKS_DETECT_FILES, kDetectFilesKey, Write::Both),
    BindCheck(IDC_LINKS_CHECK_FILES, L"Links.CheckExistance"),
    BindList(IDC_LINKS_TYPE, kTypeKey, kBorderTypes, Write::Both),
    BindList(IDC_LINKS_STYLE, kStyleKey, kBorderStyles, Write::Both),
};

class CLinksPage : public CSettingsPage
{
public:
    explicit CLinksPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

    void OnLanguageChanged() override;
    bool Save() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void LoadControls() override;
    void UpdateEnableStates() override;
    NumericFields GetNumericFields() override { return m_numericFields; }
    void UpdatePreview();

    CColorButton m_colour;
    CNumEdit m_width;
    CLinkStylePreview m_preview;
    const NumericFieldRow m_numericFields[1] = {{IDC_LINKS_WIDTH, m_width}};
};

void CLinksPage::OnLanguageChanged()
{
    CSettingsPage::OnLanguageChanged();
    m_colour.TranslateTexts(Language());
    m_preview.Invalidate();
}

bool CLinksPage::Save()
{
    Settings().SetInt(kWidthKey, m_width.GetValue());
    Settings().SetInt(kColorKey, static_cast<int32_t>(m_colour.Rgb()));
    return CSettingsPage::Save();
}

MessageResult CLinksPage::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_LINKS_CHECK_FILES) || IsChoiceOfStoredEntry(message))
        return 0;
    if (message.IsCommand(IDC_LINKS_DEFAULT))
    {
        ResetToDefaults(L"Links");
        return 0;
    }
    if (!IsLoading() && (message.IsCommand(IDC_LINKS_WIDTH, EN_CHANGE) || message.id == kColorChosen))
    {
        UpdatePreview();
        NotifySheetModified();
        return 0;
    }
    return CSettingsPage::ProcessWindowMessage(message);
}

void CLinksPage::OnInitDialog()
{
    m_colour.Attach(Item(IDC_LINKS_COLOR), Language());
    m_preview.Attach(Item(IDC_LINKS_PREVIEW));
    m_width.Attach(Handle(), IDC_LINKS_WIDTH, IDC_LINKS_WIDTH_SPIN);
    m_width.Init(kWidthRange.minimum, kWidthRange.maximum, kWidthRange.fallback, kTenthsOfPointScale);
}

void CLinksPage::LoadControls()
{
    CSettingsPage::LoadControls();
    m_width.SetValue(Settings().GetInt(kWidthKey));
    m_colour.SetColor(static_cast<COLORREF>(Settings().GetInt(kColorKey)));
}

void CLinksPage::UpdateEnableStates()
{
    const bool enabled = Settings().GetBool(kEnabledKey);
    EnableItems({IDC_LINKS_FILES_GROUP, IDC_LINKS_DETECT_FILES, IDC_LINKS_OPTIONS_GROUP, IDC_LINKS_TYPE_LABEL,
                 IDC_LINKS_TYPE, IDC_LINKS_EXAMPLE_LABEL, IDC_LINKS_EXAMPLE_TEXT, IDC_LINKS_PREVIEW},
                enabled);
    EnableItems({IDC_LINKS_STYLE_LABEL, IDC_LINKS_STYLE, IDC_LINKS_WIDTH_LABEL, IDC_LINKS_WIDTH, IDC_LINKS_WIDTH_SPIN,
                 IDC_LINKS_WIDTH_UNIT, IDC_LINKS_COLOR_LABEL, IDC_LINKS_COLOR},
                enabled && LinkBorderType{Settings().GetInt(kTypeKey)} != LinkBorderType::None);
    EnableItems({IDC_LINKS_CHECK_FILES}, enabled && Settings().GetBool(kDetectFilesKey));
    UpdatePreview();
}

void CLinksPage::UpdatePreview()
{
    m_preview.SetBorderWidth(m_width.GetValue());
    m_preview.SetBorderType(LinkBorderType{Settings().GetInt(kTypeKey)});
    m_preview.SetBorderStyle(LinkBorderStyle{Settings().GetInt(kStyleKey)});
    m_preview.SetColor(m_colour.Rgb());
}

} // namespace

Owned<CSettingsPage> CreateLinksPage(const PageSite& site)
{
    return MakeOwned<CLinksPage>(site);
}
