// Drives the real settings dialog in a real property sheet:
//
//     const test::CleanRegistry registry;
//     test::Sheet sheet;
//     const CWindow page = sheet.Show(kFontsPage);
//     test::Check(page.Item(IDC_FONTS_EMBED_ALL), true);
//     sheet.LeaveAndReturn();
//     REQUIRE(sheet.PressOk());
//     CHECK(test::StoredProfile().GetBool(L"Fonts.EmbedAll"));
#pragma once

#include "settings_ui/frame/settings_sheet.h"
#include "tests/driver/settings_support.h"
#include "tests/support/files.h"
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"

namespace test
{

// The default printer's profile as the registry holds it now. Save puts it back, to set up a test.
struct StoredProfile : CParamTree
{
    explicit StoredProfile(std::wstring profileName = kCurrentProfileName);
    void Save() const;

    std::wstring name;
};

// A language file in a folder that "LangPath" names. It has to exist before the sheet is opened.
class InstalledLanguage
{
public:
    static constexpr uint32_t kId = 0x407;

    // Pairs of an English text and its translation. Neither may hold a quote or a backslash.
    InstalledLanguage(std::initializer_list<std::pair<std::wstring, std::wstring>> texts = {});

private:
    TempFolder m_folder;
};

struct SheetOptions
{
    DrvDevmode devmode = kDevmodeTemplate;
    uint32_t pageMask = 0;
    HANDLE printer = nullptr;
};

class Sheet
{
public:
    explicit Sheet(const SheetOptions& options = {});
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    ~Sheet();

    CWindow Window() const { return m_window; }
    CDrvUiObject& Object() const { return *m_object; }
    CSettingsSheet& Frame() const { return m_object->Sheet(); }
    ParamRef Settings() const { return m_object->Settings(); }
    DrvDevmode& Devmode() const { return m_object->devmode; }

    // The list as the user reads it: "Paper;Custom Forms;|;General".
    std::wstring ListedPages() const;

    // These two answer the page's window. Show fails the test when the page is not listed.
    CWindow Show(PagePosition page) const;
    CWindow ShowAbout() const;
    void LeaveAndReturn() const;

    // As the Profiles page does.
    void ApplyProfile(const ProfileRecord& profile) const;

    // Writes "CurrentLanguage", and returns when the dialog has followed: 0 for English, or InstalledLanguage::kId.
    void ChangeLanguage(uint32_t choice) const;

    // Whether a page has reported a change, and so enabled the Apply button, since the last Apply.
    bool IsModified() const;

    // False when a page refused. The window stays until the object goes.
    bool PressOk() const { return PressButton(IDOK); }
    bool PressApply() const;

    // How often the owner was told of a successful Apply.
    int ResultsReported() const { return m_resultsReported; }

private:
    static LONG_PTR CALLBACK OwnerCallback(HANDLE owner, UINT function, LPARAM page, LPARAM result);
    bool PressButton(int id) const;

    CDrvUiObject* m_object;
    CWindow m_window;
    int m_resultsReported = 0;
};

// What a user does to a control, with the notifications that come of it. All fail the test for a disabled control.
void Check(CWindow button, bool checked = true);
void Type(CWindow edit, const std::wstring& text);

// Through the clipboard, which a field for digits alone does not filter.
void Paste(CWindow edit, const std::wstring& text);

// Moves the focus away, so that the field is validated.
void Leave(CWindow field);
void TypeAndLeave(CWindow edit, const std::wstring& text);

void SelectRow(CWindow listView, int row);
std::wstring CellText(CWindow listView, int row, int column = 0);

// "Auto;JPEG;ZIP".
std::wstring EntriesOf(CWindow comboBox);
int SelectionOf(CWindow comboBox);

// An action for ModalDialogs that expects a message box with this text, and presses the button.
ModalDialogs::Action ExpectMessage(std::wstring text, int button = IDOK);

// CheckDialogLayout, and that Tab reaches each field that is shown and enabled.
void CheckLayoutAndTabOrder(CWindow dialog);

} // namespace test
