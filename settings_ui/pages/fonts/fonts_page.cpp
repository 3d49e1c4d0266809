#include "resources/fonts/ids.h"
#include "settings_ui/pages/factories.h"
#include "settings_ui/pages/fonts/embedding_list.h"
#include "settings_ui/pages/fonts/font_list_box.h"
#include "ui/helpers/wait_cursor.h"

#include <array>

namespace
{

constexpr wchar_t kSubsetKey[] = L"Fonts.Subset";
constexpr wchar_t kSubsetLevelKey[] = L"Fonts.SubsetLevel";
constexpr wchar_t kAlwaysListKey[] = L"Fonts.AlwaysEmbed.Fonts";
constexpr wchar_t kNeverListKey[] = L"Fonts.NeverEmbed.Fonts";
constexpr NumberRange kSubsetPercent = {1, 100, 100};

constexpr Binding kBindings[] = {
    BindNumber(IDC_FONTS_SUBSET_LEVEL, IDC_FONTS_SUBSET_LEVEL_SPIN, kSubsetLevelKey, kSubsetPercent),
    BindCheck(IDC_FONTS_SUBSET, kSubsetKey, Write::Both),
    BindCheck(IDC_FONTS_EMBED_ALL, L"Fonts.EmbedAll", Write::Both),
    BindCheck(IDC_FONTS_EMBED_PROTECTED, L"Fonts.EmbedProtected", Write::Both),
    BindCheck(IDC_FONTS_TO_UNICODE, L"Fonts.WriteToUnicode", Write::Both),
    BindCheck(IDC_FONTS_ALWAYS, L"Fonts.AlwaysEmbed.Enable", Write::Both),
    BindCheck(IDC_FONTS_NEVER, L"Fonts.NeverEmbed.Enable", Write::Both),
};
constexpr Bindings kCheckBoxes = Bindings(kBindings).subspan(1);

struct ForcedState
{
    int controlId;
    bool checked;
};

constexpr ForcedState kForcedByPdfA[] = {
    {IDC_FONTS_EMBED_ALL, true}, {IDC_FONTS_EMBED_PROTECTED, true}, {IDC_FONTS_TO_UNICODE, true},
    {IDC_FONTS_ALWAYS, true},    {IDC_FONTS_NEVER, false},
};

class CFontsPage : public CSettingsPage
{
public:
    explicit CFontsPage(const PageSite& site) : CSettingsPage(site, kBindings)
    {
        m_icons.LoadPng(IDB_FONTS_KINDS, CFontListBox::kIconSize);
    }

    void OnFirstCreate() override { AddStandardNeverEmbedded(); }
    void OnShow() override;
    bool Save() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void LoadControls() override;
    void UpdateEnableStates() override;

    std::array<CFontListBox*, 3> Lists() { return {&m_available, &m_always, &m_never}; }
    CFontListBox* FindList(HWND window);
    void LoadLists();
    void AddStandardNeverEmbedded();
    void SaveList(CFontListBox& list, ParamRef::Path key) const;
    void MoveSelection(CFontListBox& source, CFontListBox& target) const;
    void OnDefault();

    CImageStrip m_icons;
    CFontListBox m_available;
    CFontListBox m_always;
    CFontListBox m_never;
    bool m_listsComplete = false; // lists that ran out of memory must not replace the stored ones
};

// The subset level is left alone: one that was typed is not in the tree yet.
void CFontsPage::OnShow()
{
    CBoundControls(*this, Settings(), kCheckBoxes).Load();
    UpdateEnableStates();
}

bool CFontsPage::Save()
{
    FollowPdfVersion();
    SaveList(m_always, kAlwaysListKey);
    SaveList(m_never, kNeverListKey);
    return CSettingsPage::Save();
}

MessageResult CFontsPage::ProcessWindowMessage(const Message& message)
{
    if (const CFontListBox* list =
            message.id == WM_DRAWITEM ? FindList(message.As<DRAWITEMSTRUCT>().hwndItem) : nullptr)
    {
        list->DrawItem(message.As<DRAWITEMSTRUCT>(), m_icons);
        return TRUE;
    }
    if (message.id == WM_COMMAND && FindList(message.Control()) &&
        (message.CommandCode() == LBN_SETFOCUS || message.CommandCode() == LBN_KILLFOCUS))
        CWindow(message.Control()).Invalidate(false); // the colour of the selection follows the focus
    else if (message.IsCommand(IDC_FONTS_ALWAYS_ADD))
        MoveSelection(m_available, m_always);
    else if (message.IsCommand(IDC_FONTS_ALWAYS_REMOVE))
        MoveSelection(m_always, m_available);
    else if (message.IsCommand(IDC_FONTS_NEVER_ADD))
        MoveSelection(m_available, m_never);
    else if (message.IsCommand(IDC_FONTS_NEVER_REMOVE))
        MoveSelection(m_never, m_available);
    else if (message.IsCommand(IDC_FONTS_DEFAULT))
        OnDefault();
    else
        return CSettingsPage::ProcessWindowMessage(message);
    return 0;
}

void CFontsPage::OnInitDialog()
{
    m_available.Attach(Item(IDC_FONTS_AVAILABLE_LIST));
    m_always.Attach(Item(IDC_FONTS_ALWAYS_LIST));
    m_never.Attach(Item(IDC_FONTS_NEVER_LIST));
}

void CFontsPage::LoadControls()
{
    CSettingsPage::LoadControls();
    if (Settings().GetInt(kSubsetLevelKey) < kSubsetPercent.minimum)
        Item(IDC_FONTS_SUBSET_LEVEL_SPIN).Send(UDM_SETPOS32, 0, kSubsetPercent.fallback);
    LoadLists();
}

void CFontsPage::UpdateEnableStates()
{
    for (const auto& [controlId, checked] : kForcedByPdfA)
    {
        Item(controlId).Enable(!IsPdfA());
        if (IsPdfA())
            Item(controlId).SetChecked(checked);
    }
    EnableItems({IDC_FONTS_SUBSET_LEVEL, IDC_FONTS_SUBSET_LEVEL_SPIN, IDC_FONTS_SUBSET_UNIT},
                Settings().GetBool(kSubsetKey));
}

CFontListBox* CFontsPage::FindList(HWND window)
{
    const auto lists = Lists();
    const auto found = std::ranges::find(lists, window, &CFontListBox::Handle);
    return found == lists.end() ? nullptr : *found;
}

void CFontsPage::LoadLists()
{
    for (CFontListBox* list : Lists())
        list->Fonts().Clear();
    EnumInstalledFonts(m_available.Fonts());
    m_listsComplete = TakeNamedFonts(Settings().GetString(kAlwaysListKey), m_available.Fonts(), m_always.Fonts()) &&
                      TakeNamedFonts(Settings().GetString(kNeverListKey), m_available.Fonts(), m_never.Fonts());
    std::ranges::for_each(Lists(), &CFontListBox::Refill);
}

// Not after a profile was applied: there the mark reads as an empty list.
void CFontsPage::AddStandardNeverEmbedded()
{
    if (Settings().GetString(kNeverListKey) != kStandardListMark)
        return;
    m_listsComplete &= TakeNamedFonts(kStandardNeverEmbedded, m_available.Fonts(), m_never.Fonts());
    m_available.Refill();
    m_never.Refill();
}

void CFontsPage::SaveList(CFontListBox& list, ParamRef::Path key) const
{
    if (const std::optional<CStrBufW> names = JoinFontNames(list.Fonts()); names && m_listsComplete)
        Settings().SetString(key, names->View());
}

void CFontsPage::MoveSelection(CFontListBox& source, CFontListBox& target) const
{
    if (source.MoveSelectionTo(target))
        NotifySheetModified();
}

void CFontsPage::OnDefault()
{
    const CWaitCursor wait;
    ResetToDefaults(L"Fonts");
    AddStandardNeverEmbedded();
}

} // namespace

Owned<CSettingsPage> CreateFontsPage(const PageSite& site)
{
    return MakeOwned<CFontsPage>(site);
}
