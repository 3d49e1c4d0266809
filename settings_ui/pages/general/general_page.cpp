// The page for the PDF specification, and for how a viewer opens the document and turns its pages.
#include "settings_ui/pages/factories.h"
#include "settings_ui/pages/general/mode_switch.h"
#include "settings_ui/pages/general/transitions.h"
#include "ui/controls/owner_draw_combo.h"

namespace
{

constexpr wchar_t kSpecificationKey[] = L"General.Specification";
constexpr wchar_t kPageModeKey[] = L"General.PageMode";
constexpr wchar_t kMagnificationKey[] = L"General.MagnificationType";
constexpr wchar_t kLevelKey[] = L"General.MagnificationLevel";
constexpr wchar_t kFirstPageKey[] = L"General.OpenToPage"; // counts from 0
constexpr wchar_t kTransitionKey[] = L"General.TransitionStyle";
constexpr wchar_t kPageDurationKey[] = L"General.PageDuration";
constexpr wchar_t kTransitionDurationKey[] = L"General.TransDuration";

constexpr int32_t kAutoSpecification = 0;
constexpr int32_t kNewestVersion = 7;

constexpr struct
{
    const wchar_t* name;
    int32_t value;
} kSpecifications[] = {
    {L"Auto", kAutoSpecification},
    {L"Version 1.3 (Acrobat v3.0 and v4.x)", 3},
    {L"Version 1.4 (Acrobat v5.x)", 4},
    {L"Version 1.5 (Acrobat v6.0 and above)", 5},
    {L"Version 1.6 (Acrobat v7.0 and above)", 6},
    {L"Version 1.7 (Acrobat v8.0 and above)", kNewestVersion},
    {L"PDF/A-1b (RGB)", -1},
    {L"PDF/A-1a (RGB)", -2},
};

constexpr const wchar_t* kPageLayouts[] = {
    L"Viewer Default", L"Single Page", L"One Column", L"Two Columns Left", L"Two Columns Right",
};
constexpr const wchar_t* kPageModes[] = {
    L"Viewer Default", L"Show None", L"Show Bookmarks", L"Show Thumbnails", L"Full Screen",
};
constexpr const wchar_t* kFullScreenModes[] = {
    L"Show None",
    L"Show Bookmarks",
    L"Show Thumbnails",
    L"Show Optional Content Panel",
};
constexpr const wchar_t* kMagnifications[] = {
    L"Default", L"Actual Size", L"Fit Page", L"Fit Width", L"Fit Height", L"Level",
};

// Clear in the two page modes that may open on the full screen: "Viewer Default" and "Full Screen".
constexpr int32_t kWindowedPageModeBits = 0x3;
constexpr int32_t kMagnifyToLevel = 5;

constexpr NumberRange kFirstPageRange = {1, 10000, 1};
constexpr NumberRange kLevelRange = {1, 6400, 100};

// Durations are stored in milliseconds.
constexpr int32_t kLongestPageDuration = 3'600'000;
constexpr int32_t kLongestTransition = 60'000;
constexpr FixedPointScale kSecondsScale = {1, 1000, 1};

constexpr Binding kBindings[] = {
    BindList(IDC_GENERAL_PAGE_LAYOUT, L"General.PageLayout", kPageLayouts),
    BindList(IDC_GENERAL_PAGE_MODE, kPageModeKey, kPageModes, Write::Both),
    BindList(IDC_GENERAL_FULL_SCREEN, L"General.FullScreenMode", kFullScreenModes),
    BindList(IDC_GENERAL_MAGNIFICATION, kMagnificationKey, kMagnifications, Write::AtOnce),
    BindCheck(IDC_GENERAL_HIDE_TOOLBARS, L"General.HideToolbars"),
    BindCheck(IDC_GENERAL_HIDE_MENUBAR, L"General.HideMenubar"),
    BindCheck(IDC_GENERAL_HIDE_UI, L"General.HideUI"),
    BindCheck(IDC_GENERAL_FIT_WINDOW, L"General.FitWindow"),
    BindCheck(IDC_GENERAL_CENTER_WINDOW, L"General.CenterWindow"),
    BindCheck(IDC_GENERAL_SHOW_TITLE, L"General.ShowDocTitle"),
};

class CGeneralPage : public CSettingsPage
{
public:
    explicit CGeneralPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void FillLists() override;
    void LoadControls() override;
    void UpdateEnableStates() override;
    bool Save() override;
    NumericFields GetNumericFields() override { return m_numericFields; }

    bool OnChange(const Message& message);
    bool StoreSpecification() const;
    void FillSpecifications();
    void ShowTransition() const;
    void ShowTransitionModes() const;
    int32_t ReadNumber(int editId, NumberRange range) const;
    void StoreDuration(const wchar_t* key, CNumEdit& edit) const;

    TransitionStyle Transition() const { return TransitionStyle::Unpack(Settings().GetInt(kTransitionKey)); }

    COwnerDrawCombo m_specification;
    CNumEdit m_pageDuration;
    CNumEdit m_transitionDuration;
    const NumericFieldRow m_numericFields[3] = {
        {IDC_GENERAL_FIRST_PAGE, kFirstPageRange},
        {IDC_GENERAL_PAGE_DURATION, m_pageDuration},
        {IDC_GENERAL_TRANSITION_DURATION, m_transitionDuration},
    };
};

MessageResult CGeneralPage::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_GENERAL_ADVANCED))
    {
        if (FollowModeSwitch(*this))
            NotifySheetModified();
        return 0;
    }
    if (!IsLoading() && OnChange(message))
        NotifySheetModified();
    return CSettingsPage::ProcessWindowMessage(message);
}

void CGeneralPage::OnInitDialog()
{
    m_specification.SubclassWindow(Item(IDC_GENERAL_SPECIFICATION));
    m_pageDuration.Attach(Handle(), IDC_GENERAL_PAGE_DURATION, IDC_GENERAL_PAGE_DURATION_SPIN);
    m_pageDuration.Init(0, kLongestPageDuration, 0, kSecondsScale);
    m_transitionDuration.Attach(Handle(), IDC_GENERAL_TRANSITION_DURATION, IDC_GENERAL_TRANSITION_DURATION_SPIN);
    m_transitionDuration.Init(0, kLongestTransition, 0, kSecondsScale);
    Item(IDC_GENERAL_ADVANCED).Enable(!(Object().pageMask & DrvUiInterface::kLockModeSwitch));
}

void CGeneralPage::FillLists()
{
    CSettingsPage::FillLists();
    FillSpecifications();

    const CComboBox types = Combo(IDC_GENERAL_TRANSITION_TYPE);
    types.Clear();
    for (const TransitionType& type : TransitionTypes())
        types.Add(Translate(type.name));
    ShowTransition();
}

void CGeneralPage::LoadControls()
{
    CSettingsPage::LoadControls();
    Item(IDC_GENERAL_ADVANCED).SetChecked(true);

    const int32_t specification = Settings().GetInt(kSpecificationKey);
    m_specification.SelectItemByData(specification > kNewestVersion ? kAutoSpecification : specification);
    SetUpDown(Item(IDC_GENERAL_FIRST_PAGE_SPIN), kFirstPageRange, int64_t{Settings().GetInt(kFirstPageKey)} + 1);
    SetUpDown(Item(IDC_GENERAL_LEVEL_SPIN), kLevelRange, Settings().GetInt(kLevelKey));
    ShowTransition();
    m_pageDuration.SetValue(Settings().GetInt(kPageDurationKey));
    m_transitionDuration.SetValue(Settings().GetInt(kTransitionDurationKey));
}

void CGeneralPage::UpdateEnableStates()
{
    EnableItems({IDC_GENERAL_FULL_SCREEN_LABEL, IDC_GENERAL_FULL_SCREEN},
                !(Settings().GetInt(kPageModeKey) & kWindowedPageModeBits));
    ShowItems({IDC_GENERAL_LEVEL, IDC_GENERAL_LEVEL_SPIN, IDC_GENERAL_LEVEL_UNIT},
              Settings().GetInt(kMagnificationKey) == kMagnifyToLevel);
}

bool CGeneralPage::Save()
{
    Settings().SetInt(kFirstPageKey, ReadNumber(IDC_GENERAL_FIRST_PAGE, kFirstPageRange) - 1);
    Settings().SetInt(kLevelKey, ReadNumber(IDC_GENERAL_LEVEL, kLevelRange));
    StoreDuration(kPageDurationKey, m_pageDuration);
    StoreDuration(kTransitionDurationKey, m_transitionDuration);
    return CSettingsPage::Save();
}

// For the controls that are not bound. True when the message tells of a change.
bool CGeneralPage::OnChange(const Message& message)
{
    if (message.IsCommand(IDC_GENERAL_SPECIFICATION, CBN_SELCHANGE))
        return StoreSpecification();
    if (message.IsCommand(IDC_GENERAL_TRANSITION_TYPE, CBN_SELCHANGE))
    {
        const TransitionStyle style = {.type = Combo(IDC_GENERAL_TRANSITION_TYPE).SelectionOrFirst()};
        Settings().SetInt(kTransitionKey, style.Pack());
        ShowTransitionModes();
        return true;
    }
    if (message.IsCommand(IDC_GENERAL_TRANSITION_MODE, CBN_SELCHANGE))
    {
        const TransitionStyle style = {Transition().type, Combo(IDC_GENERAL_TRANSITION_MODE).SelectionOrFirst()};
        Settings().SetInt(kTransitionKey, style.Pack());
        return true;
    }
    return message.id == WM_COMMAND && message.CommandCode() == EN_CHANGE;
}

// False when the choice is the stored one.
bool CGeneralPage::StoreSpecification() const
{
    const int32_t chosen = m_specification.GetItemData(m_specification.Selection());
    return chosen != Settings().GetInt(kSpecificationKey) && Settings().SetInt(kSpecificationKey, chosen);
}

void CGeneralPage::FillSpecifications()
{
    const int selection = m_specification.Selection();
    m_specification.ResetContent();
    for (const auto& [name, value] : kSpecifications)
    {
        const auto flags = value == kNewestVersion ? ComboItemFlags::SeparatorBelow : ComboItemFlags::None;
        m_specification.AddItem(Translate(name), COwnerDrawCombo::kNoValue, flags, value);
    }
    m_specification.Send(CB_SETCURSEL, selection);
}

void CGeneralPage::ShowTransition() const
{
    Combo(IDC_GENERAL_TRANSITION_TYPE).Select(Transition().type);
    ShowTransitionModes();
}

void CGeneralPage::ShowTransitionModes() const
{
    const TransitionStyle style = Transition();
    const TextList modes = TransitionTypes()[style.type].modes;
    FillComboFromTextList(Handle(), IDC_GENERAL_TRANSITION_MODE, modes, Language());
    Combo(IDC_GENERAL_TRANSITION_MODE).Select(style.mode);
    EnableItems({IDC_GENERAL_TRANSITION_MODE_LABEL, IDC_GENERAL_TRANSITION_MODE}, !modes.empty());
}

int32_t CGeneralPage::ReadNumber(int editId, NumberRange range) const
{
    return range.Clamp(ReadDlgItemInt(*this, editId));
}

// The edit is coarser than a millisecond, so a duration that it still shows keeps its stored value.
void CGeneralPage::StoreDuration(const wchar_t* key, CNumEdit& edit) const
{
    const int32_t stored = std::clamp(Settings().GetInt(key), edit.Minimum(), edit.Maximum());
    const bool isUntouched = edit.Text().View() == FormatFixedPoint(stored, kSecondsScale).View();
    Settings().SetInt(key, isUntouched ? stored : edit.GetValue());
}

} // namespace

Owned<CSettingsPage> CreateGeneralPage(const PageSite& site)
{
    return MakeOwned<CGeneralPage>(site);
}
