// The Watermarks page. Row i of its grid shows record i; the records reach the tree when the page is saved.
#include "resources/watermarks/ids.h"
#include "settings_ui/dialogs/watermark/watermark_dialog.h"
#include "settings_ui/page/questions.h"
#include "settings_ui/pages/factories.h"
#include "settings_ui/pages/watermarks/watermark_grid.h"
#include "ui/controls/themed_button.h"
#include "ui/drawing/image_strip.h"

namespace
{

constexpr Binding kBindings[] = {BindCheck(IDC_WATERMARKS_ENABLED, L"Watermarks.Enabled", Write::Both)};

// In the order of their pictures.
constexpr int kOrderButtons[] = {IDC_WATERMARKS_TOP, IDC_WATERMARKS_UP, IDC_WATERMARKS_DOWN, IDC_WATERMARKS_BOTTOM};
constexpr SIZE kOrderPictureSize = {18, 18};

// Keeps the records in memory and changes them through the grid, the buttons and the dialog.
// Commands act on the selected row, and each handler that changes the number or order of records
// must bring the grid back in step, since a row number is used directly as an index into
// m_records.
class CWatermarksPage : public CSettingsPage
{
public:
    explicit CWatermarksPage(const PageSite& site) : CSettingsPage(site, kBindings)
    {
        // The grid is a control of the dialog itself, so its window class must be registered
        // before the dialog is created.
        CListCtrl::RegisterWindowClass();
    }

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    bool OnCommand(int id);
    bool OnGridNotification(const Message& message);
    void OnInitDialog() override;
    void FillLists() override;
    void LoadControls() override;
    void UpdateEnableStates() override;
    bool Save() override;

    int RecordCount() const { return static_cast<int>(m_records.Count()); }
    bool HasRecord(int row) const { return row >= 0 && row < RecordCount(); }
    void ShowRecords();
    void UseAll(bool use);
    void New();
    void Edit(int row);
    void Remove(int row);
    void Move(int row, int distance);

    CWatermarkGrid m_grid;
    WatermarkList m_records;
    CImageStrip m_orderPictures;
    CThemedButton m_orderButtons[std::size(kOrderButtons)];
};

MessageResult CWatermarksPage::ProcessWindowMessage(const Message& message)
{
    // Whatever the page handles itself may change the selection or the number of records, so the
    // buttons are refreshed after each such message. Everything else goes to the base class.
    if (message.id == WM_COMMAND ? OnCommand(message.CommandId()) : OnGridNotification(message))
    {
        UpdateEnableStates();
        return 0;
    }
    return CSettingsPage::ProcessWindowMessage(message);
}

bool CWatermarksPage::OnCommand(int id)
{
    // May be no valid row when nothing is selected; Edit, Remove and Move each check it with
    // HasRecord.
    const int row = m_grid.GetSelectedRow();
    switch (id)
    {
    case IDC_WATERMARKS_NEW:
        New();
        return true;
    case IDC_WATERMARKS_EDIT:
        Edit(row);
        return true;
    case IDC_WATERMARKS_REMOVE:
        Remove(row);
        return true;
    case IDC_WATERMARKS_UP:
    case IDC_WATERMARKS_DOWN:
        Move(row, id == IDC_WATERMARKS_UP ? -1 : 1);
        return true;
    case IDC_WATERMARKS_TOP:
    case IDC_WATERMARKS_BOTTOM:
        // The distance overshoots on purpose, and Move clamps it: with five records, row 3 sent to
        // the top gives 3 - 5 = -2, which becomes 0.
        Move(row, id == IDC_WATERMARKS_TOP ? -RecordCount() : RecordCount());
        return true;
    case IDC_WATERMARKS_CLEAR_ALL:
    case IDC_WATERMARKS_SELECT_ALL:
        UseAll(id == IDC_WATERMARKS_SELECT_ALL);
        return true;
    default:
        return false;
    }
}

bool CWatermarksPage::OnGridNotification(const Message& message)
{
    const auto is = [&](UINT code) { return message.IsNotification(IDC_WATERMARKS_LIST, code); };
    if (is(LCN_VALUECHANGED))
    {
        const auto& cell = message.As<NMLISTCTRL>();
        // Only the record changes here; the settings receive it at Save. A row without a record is
        // ignored.
        if (HasRecord(cell.row))
            m_grid.ReadCell(cell.row, cell.column, m_records[cell.row]);
        return true;
    }
    if (is(LCN_DBLCLK))
    {
        // In the other columns a click toggles a box or opens a list.
        const auto& cell = message.As<NMLISTCTRL>();
        if (cell.column == CWatermarkGrid::kName)
            Edit(cell.row);
        return true;
    }
    // A click beside the rows empties the selection without saying so.
    return is(LCN_SELCHANGED) || is(LCN_CLICK) || is(LCN_RCLICK);
}

void CWatermarksPage::OnInitDialog()
{
    m_orderPictures.LoadPng(IDB_WATERMARKS_ORDER, kOrderPictureSize);
    // The same index picks the button and its picture, which is why kOrderButtons follows the
    // order of the pictures.
    for (int cell = 0; CThemedButton & button : m_orderButtons)
    {
        button.SubclassWindow(Item(kOrderButtons[cell]));
        button.SetDropDownArrow(false);
        button.SetImage(&m_orderPictures, cell++);
    }
    m_grid.Attach(Item(IDC_WATERMARKS_LIST));
}

void CWatermarksPage::FillLists()
{
    // Has to come before ShowRecords, which selects among the placement choices set here.
    m_grid.SetLanguage(Language());
    ShowRecords();
}

void CWatermarksPage::LoadControls()
{
    CSettingsPage::LoadControls();
    // ShowRecords only adds rows, so rows of a longer list shown earlier would remain if they were
    // not deleted first.
    m_grid.DeleteAllRows();
    LoadWatermarks(m_records, Settings(), TranslatePlacementNames(Language()));
    ShowRecords();
}

void CWatermarksPage::UpdateEnableStates()
{
    const int row = m_grid.GetSelectedRow();
    // Taken before any button is disabled, so that the test at the end looks at the control that
    // had the keyboard.
    const CWindow focus = GetFocus();
    EnableItems({IDC_WATERMARKS_TOP, IDC_WATERMARKS_UP}, row > 0);
    // Both tests are needed: with no selection row is -1, and row + 1 would be record 0, which may
    // well exist.
    EnableItems({IDC_WATERMARKS_DOWN, IDC_WATERMARKS_BOTTOM}, HasRecord(row) && HasRecord(row + 1));
    EnableItems({IDC_WATERMARKS_EDIT, IDC_WATERMARKS_REMOVE}, HasRecord(row));
    EnableItems({IDC_WATERMARKS_CLEAR_ALL, IDC_WATERMARKS_SELECT_ALL}, !m_records.IsEmpty());

    // A button that disables itself would take the keyboard with it.
    if (IsChild(Handle(), focus) && !focus.IsEnabled())
        m_grid.Focus();
}

bool CWatermarksPage::Save()
{
    m_grid.CommitEdit(); // a button's access key leaves the focus in the editor
    // Follows CommitEdit because it stores m_records and not the cells; a value still in the
    // editor would be missing.
    SaveWatermarks(m_records, Settings());
    return CSettingsPage::Save();
}

// Adds the rows that are missing.
void CWatermarksPage::ShowRecords()
{
    for (int row = 0; row < RecordCount(); ++row)
    {
        // Rows are appended one at a time as the loop reaches the end of the grid, so the new row
        // gets exactly the index of its record.
        if (row == m_grid.RowCount())
            m_grid.AddRow();
        m_grid.ShowRecord(row, m_records[row]);
    }
}

void CWatermarksPage::UseAll(bool use)
{
    // Sets the flag on the records first, then has the grid show them again, so the two cannot
    // differ.
    for (WatermarkRecord* record : m_records)
        SetWatermarkFlag(*record, WatermarkFlags::InUse, use);
    ShowRecords();
    NotifySheetModified();
}

void CWatermarksPage::New()
{
    CWatermarkDialog dialog(m_records, CWatermarkDialog::kNewRecord, Language());
    // If the new record cannot be appended, the page leaves as after Cancel, and no row appears
    // without a record.
    if (dialog.DoModal(Handle()) != IDOK || !m_records.Append(MakeOwned<WatermarkRecord>(dialog.Record())))
        return;
    ShowRecords();
    m_grid.SelectRow(RecordCount() - 1, CWatermarkGrid::kName, SelectFlags::NoEdit);
    m_grid.EnsureVisible(RecordCount() - 1);
    m_grid.Focus();
    NotifySheetModified();
}

void CWatermarksPage::Edit(int row)
{
    if (!HasRecord(row))
        return;
    m_grid.CommitEdit(); // or the dialog's copy would undo it
    CWatermarkDialog dialog(m_records, row, Language());
    if (!dialog.Run())
        return;
    // Replaces the record in place, so its position and its row number stay the same.
    m_records[row] = dialog.Record();
    m_grid.ShowRecord(row, m_records[row]);
}

void CWatermarksPage::Remove(int row)
{
    if (!HasRecord(row) || !ConfirmDeletion(*this))
        return;
    // Record and row go together at the same index; otherwise the rows below would show and edit
    // their neighbours' records.
    m_records.RemoveAt(row);
    m_grid.DeleteRow(row);
    NotifySheetModified();
}

void CWatermarksPage::Move(int row, int distance)
{
    if (!HasRecord(row))
        return;
    const int target = std::clamp(row + distance, 0, RecordCount() - 1);
    // Swaps neighbours step by step so that the others keep their order. Moving D to the top of A
    // B C D gives D A B C, whereas one swap of the two ends would give D B C A.
    for (const int step = distance < 0 ? -1 : 1; row != target; row += step)
        std::swap(m_records[row], m_records[row + step]);
    ShowRecords();
    // The selection follows the record, so pressing the same button again moves the same watermark
    // on.
    m_grid.SelectRow(target, kNoColumn, SelectFlags::NoEdit);
    m_grid.SetCurSel(target, kNoColumn);
}

} // namespace

Owned<CSettingsPage> CreateWatermarksPage(const PageSite& site)
{
    return MakeOwned<CWatermarksPage>(site);
}
