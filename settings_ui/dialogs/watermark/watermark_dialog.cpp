/*
 * Edits a private copy of a watermark record on one of two child pages, both created when the
 * dialog opens. The pages and the preview refer to the same m_record: a page writes its changes
 * there, and the preview is built from it. A change of type saves the visible page before the
 * other is activated, so the placement carries over. The caller's list is only read, to copy the
 * record and to compare names.
 */
#include "settings_ui/dialogs/watermark/watermark_dialog.h"

#include "foundation/text/ascii.h"
#include "resources/watermarks/ids.h"
#include "ui/helpers/dialog_items.h"

namespace
{

constexpr const wchar_t* kTypeNames[] = {L"Text Watermark", L"Image Watermark"};

// Hidden, and after the placeholder in the tab order.
bool CreateAt(CDialogImpl& page, CWindow placeholder)
{
    const RECT place = placeholder.RectInParent();
    return page.Create(placeholder.Parent()) &&
           SetWindowPos(page, placeholder, place.left, place.top, WidthOf(place), HeightOf(place), SWP_NOACTIVATE);
}

} // namespace

CWatermarkDialog::CWatermarkDialog(const WatermarkList& records, int editIndex, const CUiLanguage* language)
    : CSettingsDialog(IDD_WATERMARK, language), m_records(records), m_editIndex(editIndex)
{
    if (editIndex == kNewRecord)
        m_record.name = Translate(L"Untitled");
    else
        m_record = records[editIndex];
    // A type above Graphic is lowered to it, so that the type selects one of the two entries of
    // kTypeNames.
    m_record.type = std::min(m_record.type, WatermarkType::Graphic);
}

MessageResult CWatermarkDialog::ProcessWindowMessage(const Message& message)
{
    if (!message.IsCommand(IDC_WATERMARK_TYPE, CBN_SELCHANGE))
        return CSettingsDialog::ProcessWindowMessage(message);
    OnTypeChanged();
    return 0;
}

void CWatermarkDialog::OnInitDialog()
{
    const CWindow placeholder = Item(IDC_WATERMARK_PAGE_PLACE);
    // Both pages must exist, since a later change of type shows the other one without creating it;
    // otherwise the dialog closes as cancelled.
    if (!CreateAt(m_textPage, placeholder) || !CreateAt(m_imagePage, placeholder))
    {
        EndDialog(IDCANCEL);
        return;
    }
    m_preview.SubclassWindow(Item(IDC_WATERMARK_PREVIEW));
    Item(IDC_WATERMARK_NAME).SetText(m_record.name.Text());
    Combo(IDC_WATERMARK_TYPE).Refill(kTypeNames, Language());
    Combo(IDC_WATERMARK_TYPE).Select(static_cast<int>(m_record.type));
    ShowCurrentPage();
}

bool CWatermarkDialog::OnOk()
{
    if (!CurrentPage().Validate())
        return false;
    m_record.name = GetDlgItemTextTrimmedW(Handle(), IDC_WATERMARK_NAME);
    if (const wchar_t* const problem = NameProblem())
    {
        ShowMessage(problem, MB_ICONEXCLAMATION);
        return false;
    }
    // The image page's Validate saves nothing, so the controls are read here for the final record.
    CurrentPage().SaveToRecord();
    return true;
}

CWatermarkPropsPage& CWatermarkDialog::CurrentPage()
{
    if (m_record.type == WatermarkType::Text)
        return m_textPage;
    return m_imagePage;
}

void CWatermarkDialog::ShowCurrentPage()
{
    CurrentPage().Activate();
    // The preview has to get the image file before Build; apart from this, only Browse loads one.
    if (m_record.type == WatermarkType::Graphic)
        m_preview.LoadImageFile(m_record.fileName.Text());
    m_preview.Build(m_record);
}

void CWatermarkDialog::OnTypeChanged()
{
    const int selection = Combo(IDC_WATERMARK_TYPE).Selection();
    if (selection == CB_ERR || selection == static_cast<int>(m_record.type))
        return;
    // CurrentPage goes by m_record.type, so the old page must be saved and hidden before the type
    // changes.
    CurrentPage().SaveToRecord();
    CurrentPage().Show(false);
    m_record.type = static_cast<WatermarkType>(selection);
    ShowCurrentPage();
}

const wchar_t* CWatermarkDialog::NameProblem() const
{
    const std::wstring_view name = m_record.name;
    if (name.empty())
        return L"Watermark's Title cannot be empty!";
    if (name.find(kWatermarkNameEnd) != name.npos)
        return L"Watermark's Title should not contain semicolon (;) symbol.";
    for (int index = 0; const WatermarkRecord* other : m_records)
    {
        // The edited record is skipped by its index. With A, B and C listed and B being edited,
        // "b" passes and "a" is refused. For a new record the index is -1, which skips none.
        if (index++ != m_editIndex && EqualsIgnoringCase(other->name, name))
            return L"Watermark's Title must be unique!";
    }
    return nullptr;
}
