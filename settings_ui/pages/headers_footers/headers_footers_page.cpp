// The Headers/Footers page: a preset or a custom set for each edge, the first page's number, and the offsets.
#include "resources/headers_footers/ids.h"
#include "settings_ui/dialogs/header_footer_dialog.h"
#include "settings_ui/pages/factories.h"
#include "settings_ui/previews/header_footer_preview.h"
#include "settings_ui/previews/paper_layout.h"

namespace
{

constexpr wchar_t kEnabledKey[] = L"HeadersFooters.Enabled";
constexpr wchar_t kFirstPageKey[] = L"HeadersFooters.FirstPageNumber";
constexpr NumberRange kFirstPageRange = {1, 10000, 1};
constexpr int32_t kLargestOffset = 508;
constexpr int kCustomEntry = std::tuple_size_v<HeaderFooterPresets>;

constexpr Binding kBindings[] = {
    BindCheck(IDC_HEADERS_ENABLED, kEnabledKey, Write::AtOnce),
    BindNumber(IDC_HEADERS_FIRST_PAGE, IDC_HEADERS_FIRST_PAGE_SPIN, kFirstPageKey, kFirstPageRange, Write::AtOnce),
};

// The header or the footer, with its controls.
struct PageLine
{
    PageEdge edge;
    const wchar_t* key;
    int listId;
    int customizeId;
    int previewId;
    HeaderFooterSet custom = {}; // the stored set, until the dialog replaces it
    HeaderFooterSet inUse = {};  // a copy of a preset or of the custom set
    CHeaderFooterPreview preview{edge};
};

struct OffsetField
{
    const wchar_t* key;
    int editId;
    int upDownId;
    CNumEdit edit = CNumEdit();
};

class CHeadersFootersPage : public CSettingsPage
{
public:
    explicit CHeadersFootersPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    bool OnCommand(const Message& message);
    void OnInitDialog() override;
    void FillLists() override { Combo(IDC_HEADERS_UNITS).Refill(kUnitNames, Language()); }
    void LoadControls() override;
    void UpdateEnableStates() override;
    void OnBoundControlChanged(int controlId) override;
    void OnShow() override;
    void OnLanguageChanged() override;
    bool Save() override;
    NumericFields GetNumericFields() override { return m_numericFields; }

    FixedPointScale OffsetScale() const;
    void ShowLines();
    void FillChoices(const PageLine& line) const;
    void UpdatePreview(PageLine& line) const;
    void TakeChoice(PageLine& line) const;
    void Customize(PageLine& line) const;

    PageLine m_lines[2] = {
        {PageEdge::Header, L"HeadersFooters.Header", IDC_HEADERS_HEADER, IDC_HEADERS_CUSTOMIZE_HEADER,
         IDC_HEADERS_HEADER_PREVIEW},
        {PageEdge::Footer, L"HeadersFooters.Footer", IDC_HEADERS_FOOTER, IDC_HEADERS_CUSTOMIZE_FOOTER,
         IDC_HEADERS_FOOTER_PREVIEW},
    };
    OffsetField m_offsets[4] = {
        {L"HeadersFooters.OffsetLeft", IDC_HEADERS_LEFT, IDC_HEADERS_LEFT_SPIN},
        {L"HeadersFooters.OffsetRight", IDC_HEADERS_RIGHT, IDC_HEADERS_RIGHT_SPIN},
        {L"HeadersFooters.OffsetTop", IDC_HEADERS_TOP, IDC_HEADERS_TOP_SPIN},
        {L"HeadersFooters.OffsetBottom", IDC_HEADERS_BOTTOM, IDC_HEADERS_BOTTOM_SPIN},
    };
    const NumericFieldRow m_numericFields[4] = {
        {m_offsets[0].editId, m_offsets[0].edit},
        {m_offsets[1].editId, m_offsets[1].edit},
        {m_offsets[2].editId, m_offsets[2].edit},
        {m_offsets[3].editId, m_offsets[3].edit},
    };
    SYSTEMTIME m_localTime = {};
    MacroValues m_macroContext = {.time = &m_localTime};
};

MessageResult CHeadersFootersPage::ProcessWindowMessage(const Message& message)
{
    if (!IsLoading() && OnCommand(message))
        return 0;
    return CSettingsPage::ProcessWindowMessage(message);
}

bool CHeadersFootersPage::OnCommand(const Message& message)
{
    for (PageLine& line : m_lines)
    {
        if (message.IsCommand(line.listId, CBN_SELCHANGE))
            TakeChoice(line);
        else if (message.IsCommand(line.customizeId))
            Customize(line);
        else
            continue;
        return true;
    }
    if (message.IsCommand(IDC_HEADERS_UNITS, CBN_SELCHANGE))
    {
        for (OffsetField& offset : m_offsets)
            offset.edit.SetScale(OffsetScale());
        return true;
    }
    const auto isChanged = [&](const OffsetField& offset) { return message.IsCommand(offset.editId, EN_CHANGE); };
    if (std::ranges::none_of(m_offsets, isChanged))
        return false;
    NotifySheetModified();
    return true;
}

void CHeadersFootersPage::OnInitDialog()
{
    GetLocalTime(&m_localTime);
    for (PageLine& line : m_lines)
        line.preview.SubclassWindow(Item(line.previewId));
    for (OffsetField& offset : m_offsets)
        offset.edit.Attach(Handle(), offset.editId, offset.upDownId);
}

void CHeadersFootersPage::LoadControls()
{
    CSettingsPage::LoadControls();
    Combo(IDC_HEADERS_UNITS).Select(static_cast<int>(ValidUnit(Object().devmode.privatePart.units)));
    for (OffsetField& offset : m_offsets)
        offset.edit.Init(0, kLargestOffset, Settings().GetInt(offset.key), OffsetScale());
    for (PageLine& line : m_lines)
    {
        // Loaded twice, since a copy would not report a lack of memory.
        line.custom = LoadHeaderFooterSet(Settings().Find(line.key));
        line.inUse = LoadHeaderFooterSet(Settings().Find(line.key));
    }
    ShowLines();
}

void CHeadersFootersPage::UpdateEnableStates()
{
    const bool enabled = Settings().GetBool(kEnabledKey);
    for (CWindow control = Item(IDC_HEADERS_ENABLED); (control = GetWindow(control, GW_HWNDNEXT));)
        control.Enable(enabled);
}

void CHeadersFootersPage::OnBoundControlChanged(int controlId)
{
    if (controlId == IDC_HEADERS_FIRST_PAGE)
    {
        if (Settings().GetInt(kFirstPageKey) == m_macroContext.page)
            return;
        ShowLines();
    }
    CSettingsPage::OnBoundControlChanged(controlId);
}

// The paper may have changed on another page.
void CHeadersFootersPage::OnShow()
{
    for (PageLine& line : m_lines)
        UpdatePreview(line);
}

// A preset that was chosen follows the language; the custom set is the user's own text, and does not.
void CHeadersFootersPage::OnLanguageChanged()
{
    CSettingsPage::OnLanguageChanged();
    for (PageLine& line : m_lines)
    {
        if (line.inUse != line.custom)
            TakeChoice(line);
    }
    ShowLines();
}

bool CHeadersFootersPage::Save()
{
    Settings().SetInt(kFirstPageKey, kFirstPageRange.Clamp(ReadDlgItemInt(*this, IDC_HEADERS_FIRST_PAGE)));
    for (OffsetField& offset : m_offsets)
        Settings().SetInt(offset.key, offset.edit.GetValue());
    for (const PageLine& line : m_lines)
        SaveHeaderFooterSet(line.inUse, Settings().Find(line.key));
    return true;
}

FixedPointScale CHeadersFootersPage::OffsetScale() const
{
    return GetMeasureUnitFactors(static_cast<MeasureUnit>(Combo(IDC_HEADERS_UNITS).SelectionOrFirst()));
}

void CHeadersFootersPage::ShowLines()
{
    m_macroContext.page = Settings().GetInt(kFirstPageKey);
    for (PageLine& line : m_lines)
    {
        FillChoices(line);
        UpdatePreview(line);
    }
}

void CHeadersFootersPage::FillChoices(const PageLine& line) const
{
    const CComboBox list = Combo(line.listId);
    const auto add = [&](const HeaderFooterSet& set) {
        list.Add(DescribeHeaderFooterSet(set, m_macroContext, Language()).Text());
    };
    const HeaderFooterPresets presets = DefaultHeaderFooterPresets(Language());
    list.Clear();
    std::ranges::for_each(presets, add);
    if (line.custom != presets.front())
        add(line.custom);

    // A set that is no preset is the custom one, whose entry follows theirs.
    list.Select(static_cast<int>(std::ranges::find(presets, line.inUse) - presets.begin()));
}

void CHeadersFootersPage::UpdatePreview(PageLine& line) const
{
    const bool landscape = Object().devmode.publicPart.dmOrientation == DMORIENT_LANDSCAPE;
    line.preview.Update(line.inUse, m_macroContext, TurnedIf(landscape, GetDevmodePaperSize(Object())).cx);
}

void CHeadersFootersPage::TakeChoice(PageLine& line) const
{
    const int entry = Combo(line.listId).SelectionOrFirst();
    line.inUse = entry >= kCustomEntry ? line.custom : DefaultHeaderFooterPresets(Language())[entry];
    UpdatePreview(line);
}

void CHeadersFootersPage::Customize(PageLine& line) const
{
    CHeaderFooterDialog dialog(line.custom, line.edge, Language());
    if (dialog.DoModal(Handle()) != IDOK)
        return;
    line.inUse = line.custom = dialog.Items();
    UpdatePreview(line);
    FillChoices(line);
    NotifySheetModified();
}

} // namespace

Owned<CSettingsPage> CreateHeadersFootersPage(const PageSite& site)
{
    return MakeOwned<CHeadersFootersPage>(site);
}
