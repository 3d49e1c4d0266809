// The page that says what becomes of a finished document: where it is saved, under which name, and what opens it.
#include "foundation/windows/folders.h"
#include "resources/frame/ids.h"
#include "resources/save/ids.h"
#include "settings_ui/page/file_dialog.h"
#include "settings_ui/page/macro_menu.h"
#include "settings_ui/page/popup_menu.h"
#include "settings_ui/page/settings_page.h"
#include "settings_ui/pages/factories.h"
#include "settings_ui/pages/save/folder_dialog.h"
#include "settings_ui/pages/save/pdf_file_name.h"
#include "settings_ui/pages/save/pdf_viewers.h"
#include "settings_ui/pages/save/save_type.h"
#include "ui/controls/themed_button.h"

#include <commdlg.h>

namespace
{

constexpr wchar_t kShowDialogKey[] = L"Save.ShowSaveDialog";
constexpr wchar_t kUseLastPathKey[] = L"Save.UseLastPath";
constexpr wchar_t kPathKey[] = L"Save.Path"; // with its folder macro
constexpr wchar_t kWhenExistsKey[] = L"Save.WhenExists";
constexpr wchar_t kRunAppKey[] = L"Save.RunApp";
constexpr wchar_t kRunCustomKey[] = L"Save.RunCustom";
constexpr wchar_t kAppNameKey[] = L"Save.AppName";

constexpr const wchar_t* kSaveTypes[] = {
    L"Use pdfLodger™ for Job Management",
    L"Append Current Job to the Last Active Job",
    L"Save Generated PDF File",
    L"Generate PDF, Email then Delete",
};
constexpr const wchar_t* kWhenExistsChoices[] = {
    L"Show Warning Dialog",
    L"Always Overwrite",
    L"Auto Number",
    L"Merge With Existing (Append To)",
    L"Merge With Existing (Insert Before)",
    L"Ask for new file name",
};
// The position of Auto Number in kWhenExistsChoices, counted from 0. It must move with that entry
// if the choices are reordered.
constexpr int32_t kAutoNumberWhenExists = 2;

constexpr NumberRange kStartRange = {0, 9999, 0};
constexpr NumberRange kDigitsRange = {1, 6, 1};
constexpr int32_t kLongestExampleTemplate = 2 * MAX_PATH;
// The viewer at index 2 gets the command 0x7002, and ShowViewerMenu subtracts the base again.
constexpr UINT kFirstViewerCommand = 0x7000;

// Controls whose values UpdateEnableStates and ShowPathMenu read back from the settings are
// written at once, or those methods would see old values. The two radio buttons share one key, as
// 0 and 1. The folder is missing here because its field shows the expanded path while the settings
// keep the macro, so LoadControls and UseFolder handle it.
constexpr Binding kBindings[] = {
    BindList(IDC_SAVE_TYPE, kSaveTypeKey, kSaveTypes, Write::AtOnce),
    BindCheck(IDC_SAVE_SHOW_DIALOG, kShowDialogKey, Write::AtOnce),
    BindText(IDC_SAVE_FILE, L"Save.File"),
    BindCheck(IDC_SAVE_STRIP_PATH, L"Save.StripPath", Write::AtOnce),
    BindList(IDC_SAVE_WHEN_EXISTS, kWhenExistsKey, kWhenExistsChoices, Write::AtOnce),
    BindNumber(IDC_SAVE_START, IDC_SAVE_START_SPIN, L"Save.AutoNumber.Start", kStartRange),
    BindNumber(IDC_SAVE_DIGITS, IDC_SAVE_DIGITS_SPIN, L"Save.AutoNumber.NumDigits", kDigitsRange),
    BindCheck(IDC_SAVE_RUN_APP, kRunAppKey, Write::AtOnce),
    BindRadio(IDC_SAVE_DEFAULT_APP, kRunCustomKey, 0, Write::AtOnce),
    BindRadio(IDC_SAVE_CUSTOM_APP, kRunCustomKey, 1, Write::AtOnce),
    BindText(IDC_SAVE_APP_NAME, kAppNameKey, Write::Both),
    BindText(IDC_SAVE_APP_PARAMS, L"Save.AppParams"),
};

struct FolderCommand
{
    int command;
    StandardFolder folder;
};

constexpr FolderCommand kFolderCommands[] = {
    {ID_PATH_DESKTOP, StandardFolder::Desktop},
    {ID_PATH_MY_DOCUMENTS, StandardFolder::MyDocuments},
    {ID_PATH_MY_PICTURES, StandardFolder::MyPictures},
    {ID_PATH_FAVORITES, StandardFolder::Favorites},
    {ID_PATH_TEMP, StandardFolder::Temp},
    {ID_PATH_TMP, StandardFolder::Tmp},
};

// The variables for the temporary folders often hold short names.
CStrBufW LongFormOf(const CStrBufW& path)
{
    wchar_t longPath[MAX_PATH];
    // The call returns 0 on failure and the size it needs when the buffer is too small. In both
    // cases the path is used as it came.
    const DWORD length = GetLongPathNameW(path.Text(), longPath, MAX_PATH);
    return length != 0 && length < MAX_PATH ? CStrBufW(longPath) : path;
}

POINT BottomLeftOf(CWindow button)
{
    return button.ToScreen({0, button.ClientRect().bottom});
}

class CSavePage : public CSettingsPage
{
public:
    explicit CSavePage(const PageSite& site) : CSettingsPage(site, kBindings) {}

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    // The registry and the disk are searched here, and not each time the menu opens.
    void OnFirstCreate() override { m_viewers = FindPdfViewers(); }
    void Reload() override;
    void LoadControls() override;
    void UpdateEnableStates() override;
    void OnBoundControlChanged(int controlId) override;
    bool Save() override;

    void UpdateExample() const;
    void UseFolder(const CStrBufW& folder) const;
    void UseApplication(const CStrBufW& path) const;
    void BrowseForApplication() const;
    void ShowPathMenu() const;
    void ShowViewerMenu() const;

    // The settings hold the folder with its macro. This is the form to show and to hand to the
    // folder dialog.
    CStrBufW Folder() const { return ExpandFolderMacro(Settings().GetString(kPathKey)); }

    CThemedButton m_browseFolder;
    CThemedButton m_browseApplication;
    PdfViewerList m_viewers;
};

MessageResult CSavePage::ProcessWindowMessage(const Message& message)
{
    // The arrow part of a button opens a menu, while a plain click arrives as a command and opens
    // the dialog instead.
    if (message.IsNotification(IDC_SAVE_BROWSE_PATH, kButtonDropDown))
        ShowPathMenu();
    else if (message.IsNotification(IDC_SAVE_BROWSE_APP, kButtonDropDown))
        ShowViewerMenu();
    else if (message.IsCommand(IDC_SAVE_BROWSE_PATH))
        UseFolder(
            BrowseForFolder(Handle(), Translate(L"Select folder to store resulting file(s) in"), Folder().Text()));
    else if (message.IsCommand(IDC_SAVE_BROWSE_APP))
        BrowseForApplication();
    else if (message.IsCommand(IDC_SAVE_MACRO))
        InsertMacroFromMenu(Item(IDC_SAVE_MACRO), Item(IDC_SAVE_FILE), PageMacro::Omit, Language());
    else
        return CSettingsPage::ProcessWindowMessage(message);
    return 0;
}

void CSavePage::OnInitDialog()
{
    m_browseFolder.SubclassWindow(Item(IDC_SAVE_BROWSE_PATH));
    m_browseApplication.SubclassWindow(Item(IDC_SAVE_BROWSE_APP));
}

void CSavePage::Reload()
{
    // Expanding before collapsing brings a path that was stored without a macro into the same form
    // as the others. An empty result leaves the stored path alone.
    if (const CStrBufW path = CollapseFolderMacro(Folder().Text()); !path.IsEmpty())
        Settings().SetString(kPathKey, path);
    CSettingsPage::Reload();
}

void CSavePage::LoadControls()
{
    CSettingsPage::LoadControls();
    Item(IDC_SAVE_CUSTOM_APP).SetChecked(Settings().GetBool(kRunCustomKey)); // for any value but 0
    // No binding fills this field, so it is set here, in expanded form.
    Item(IDC_SAVE_PATH).SetText(Folder().Text());
    // Comes after the base class has loaded the fields, because the example is made from the text
    // in the name field.
    UpdateExample();
}

void CSavePage::UpdateEnableStates()
{
    // Each condition narrows the one before. A file that is mailed and then deleted still needs a
    // name, so the name group is enabled, but the folder and the application are not. For a saved
    // file with the application switched on and the default one chosen, both radio buttons are
    // enabled and the fields for a custom one stay grey.
    const SaveType type = SaveTypeOf(Settings());
    const bool namesFile = type != SaveType::JobManagement && type != SaveType::AppendToLastJob;
    const bool keepsFile = namesFile && type != SaveType::MailThenDelete;
    const bool runsApplication = keepsFile && Settings().GetBool(kRunAppKey);

    EnableItems({IDC_SAVE_OPTIONS, IDC_SAVE_FILE_LABEL, IDC_SAVE_FILE, IDC_SAVE_MACRO, IDC_SAVE_EXAMPLE_LABEL,
                 IDC_SAVE_EXAMPLE, IDC_SAVE_STRIP_PATH},
                namesFile);
    EnableItems({IDC_SAVE_SHOW_DIALOG, IDC_SAVE_PATH_LABEL, IDC_SAVE_PATH, IDC_SAVE_BROWSE_PATH,
                 IDC_SAVE_WHEN_EXISTS_LABEL, IDC_SAVE_WHEN_EXISTS, IDC_SAVE_RUN_APP},
                keepsFile);
    EnableItems({IDC_SAVE_DEFAULT_APP, IDC_SAVE_CUSTOM_APP}, runsApplication);
    EnableItems({IDC_SAVE_APP_NAME, IDC_SAVE_BROWSE_APP, IDC_SAVE_APP_PARAMS_LABEL, IDC_SAVE_APP_PARAMS},
                runsApplication && Settings().GetBool(kRunCustomKey));

    // Whether these are visible depends on the choice for existing files, and whether they are
    // enabled on the save type. With auto numbering chosen and the file only mailed, they are
    // visible but grey.
    const auto autoNumber = {IDC_SAVE_START_LABEL,  IDC_SAVE_START,  IDC_SAVE_START_SPIN,
                             IDC_SAVE_DIGITS_LABEL, IDC_SAVE_DIGITS, IDC_SAVE_DIGITS_SPIN};
    EnableItems(autoNumber, type == SaveType::SaveFile);
    ShowItems(autoNumber, Settings().GetInt(kWhenExistsKey) == kAutoNumberWhenExists);
}

void CSavePage::OnBoundControlChanged(int controlId)
{
    // The name field is not written at once, so the example follows the control and does not wait
    // for the settings.
    if (controlId == IDC_SAVE_FILE)
        UpdateExample();
    CSettingsPage::OnBoundControlChanged(controlId);
}

bool CSavePage::Save()
{
    // Enter accepts the sheet without the focus leaving a field.
    GetDlgItemIntClamped(*this, IDC_SAVE_START, kStartRange);
    GetDlgItemIntClamped(*this, IDC_SAVE_DIGITS, kDigitsRange);
    // Comes last, so that the base class stores the numbers as clamped above.
    return CSettingsPage::Save();
}

void CSavePage::UpdateExample() const
{
    // The text is taken from the control, as the settings may be older while the user types. Only
    // the first 520 characters go into the example.
    const CStrBufW nameTemplate = StrBufMidW(GetDlgItemString(IDC_SAVE_FILE), 0, kLongestExampleTemplate);
    Item(IDC_SAVE_EXAMPLE).SetText(MakePdfFileName(nameTemplate.Text()).Text());
}

void CSavePage::UseFolder(const CStrBufW& folder) const
{
    // Empty after a cancelled dialog, and the folder in use then stays.
    if (folder.IsEmpty())
        return;
    Settings().SetString(kPathKey, CollapseFolderMacro(folder.Text()));
    // The field is filled from what was just stored, so it shows the folder that will be read
    // back.
    Item(IDC_SAVE_PATH).SetText(Folder().Text());
    // No binding watches the folder, so the change has to be reported here.
    NotifySheetModified();
}

// The field's binding stores and reports it.
void CSavePage::UseApplication(const CStrBufW& path) const
{
    // Leaves the field as it is after a cancelled dialog.
    if (!path.IsEmpty())
        Item(IDC_SAVE_APP_NAME).SetText(path.Text());
}

void CSavePage::BrowseForApplication() const
{
    const FileDialogOptions options = {
        .title = L"Select application",
        .filter = L"Executable file (*.exe)|*.exe|All Files (*.*)|*.*",
        .defaultExtension = L"exe",
        .initialFile = Settings().GetString(kAppNameKey),
        .flags = OFN_NOTESTFILECREATE | OFN_EXPLORER | OFN_LONGNAMES,
    };
    UseApplication(BrowseForFileToOpen(Handle(), options, Language()));
}

void CSavePage::ShowPathMenu() const
{
    const CPopupMenu menu(IDR_FRAME_MENUS, FRAME_POPUP_SAVE_PATH, Language());
    const bool usesLastPath = Settings().GetBool(kUseLastPathKey);
    // The last used folder can be chosen only while the save dialog is to be shown. Otherwise the
    // item is greyed and carries no tick, even if the stored flag is set.
    if (!Settings().GetBool(kShowDialogKey))
        EnableMenuItem(menu.Get(), ID_PATH_LAST_USED, MF_GRAYED);
    else if (usesLastPath)
        CheckMenuItem(menu.Get(), ID_PATH_LAST_USED, MF_CHECKED);

    const int command = menu.Track(Handle(), BottomLeftOf(m_browseFolder), TPM_RIGHTBUTTON);
    if (command == ID_PATH_LAST_USED)
    {
        // The item works as a switch, so the value read before the menu opened is inverted. The
        // stored folder stays.
        Settings().SetBool(kUseLastPathKey, !usesLastPath);
        NotifySheetModified();
    }
    else if (const auto item = std::ranges::find(kFolderCommands, command, &FolderCommand::command);
             item != std::end(kFolderCommands))
    {
        UseFolder(LongFormOf(GetStandardFolder(item->folder)));
    }
}

void CSavePage::ShowViewerMenu() const
{
    // Without any viewer there is nothing to offer, and an empty menu is not opened.
    if (m_viewers.IsEmpty())
        return;
    const CPopupMenu menu(CreatePopupMenu());
    for (uint32_t index = 0; index < m_viewers.Count(); ++index)
        AppendMenuW(menu.Get(), MF_STRING, kFirstViewerCommand + index, m_viewers[index].name.Text());

    // A result of 0, for no choice, wraps round in the unsigned subtraction to 4294938624, which
    // the test against the count rejects.
    const uint32_t chosen =
        menu.Track(Handle(), BottomLeftOf(m_browseApplication), TPM_RIGHTBUTTON) - kFirstViewerCommand;
    if (chosen < m_viewers.Count())
        UseApplication(m_viewers[chosen].path);
}

} // namespace

Owned<CSettingsPage> CreateSavePage(const PageSite& site)
{
    return MakeOwned<CSavePage>(site);
}
