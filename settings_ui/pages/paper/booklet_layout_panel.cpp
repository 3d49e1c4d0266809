/*
 * Edits the booklet type, the sheets per book and the gutter. The type goes through a binding,
 * while the other two are moved between controls and settings by hand. A changed gutter is stored
 * and previewed at once, but the number of sheets is stored only by Save.
 */
#include "resources/paper/ids.h"
#include "settings_ui/pages/paper/layout_panels.h"

namespace
{

constexpr wchar_t kTypeKey[] = L"Paper.BookletType";
constexpr wchar_t kSheetsKey[] = L"Paper.SheetsInBook";
constexpr wchar_t kGutterKey[] = L"Paper.GutterSize";

constexpr const wchar_t* kTypeNames[] = {L"Brochure", L"Book"};
// The position of "Book" in kTypeNames, so the two must change together.
constexpr int32_t kBookType = 1;
constexpr int32_t kMostSheets = 64;
constexpr int32_t kWidestGutter = 2540;

constexpr Binding kBindings[] = {BindList(IDC_BOOKLET_TYPE, kTypeKey, kTypeNames, Write::Both)};

} // namespace

CBookletLayoutPanel::CBookletLayoutPanel(CSettingsPage& page, CPaperPreview& preview)
    : CLayoutPanel(page, preview, IDD_BOOKLET_LAYOUT, kBindings)
{
}

void CBookletLayoutPanel::Load()
{
    CLayoutPanel::Load();
    // The stored number may be out of range: 0 is shown as 1, and 100 as 64.
    Item(IDC_BOOKLET_SHEETS_SPIN).Send(UDM_SETPOS32, 0, std::clamp(Settings().GetInt(kSheetsKey), 1, kMostSheets));
    m_gutter.Init(0, kWidestGutter, Settings().GetInt(kGutterKey), UnitScale());
}

void CBookletLayoutPanel::Save()
{
    CLayoutPanel::Save();
    // Text that gives no number keeps the stored count. The clamp works on 64 bits before the
    // cast, so a huge entry becomes 64 instead of wrapping to some other number.
    const int64_t sheets = ReadDlgItemInt(*this, IDC_BOOKLET_SHEETS).value_or(Settings().GetInt(kSheetsKey));
    Settings().SetInt(kSheetsKey, static_cast<int32_t>(std::clamp<int64_t>(sheets, 1, kMostSheets)));
    Settings().SetInt(kGutterKey, m_gutter.GetValue());
}

void CBookletLayoutPanel::Enable(bool enable)
{
    EnableItems({IDC_BOOKLET_SHEETS_LABEL, IDC_BOOKLET_SHEETS, IDC_BOOKLET_SHEETS_SPIN},
                enable && Settings().GetInt(kTypeKey) == kBookType);
}

void CBookletLayoutPanel::UpdateUnit()
{
    // Held until the end of the function, so that ProcessWindowMessage does not take an edit
    // rewritten in the new unit for an entry by the user.
    const auto loading = Loading();
    m_gutter.SetScale(UnitScale());
}

MessageResult CBookletLayoutPanel::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_BOOKLET_GUTTER, EN_CHANGE) && !IsLoading())
    {
        Settings().SetInt(kGutterKey, m_gutter.GetValue());
        Page().NotifySheetModified();
        UpdatePreview();
        return 0;
    }
    if (message.IsCommand(IDC_BOOKLET_GUTTER, EN_KILLFOCUS))
        ValidateNumericEdit(m_gutter);
    return CLayoutPanel::ProcessWindowMessage(message);
}

void CBookletLayoutPanel::OnInitDialog()
{
    Item(IDC_BOOKLET_SHEETS_SPIN).Send(UDM_SETRANGE32, 1, kMostSheets);
    m_gutter.Attach(Handle(), IDC_BOOKLET_GUTTER, IDC_BOOKLET_GUTTER_SPIN);
}
