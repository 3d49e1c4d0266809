#include "resources/file_append/ids.h"
#include "settings_ui/page/file_dialog.h"
#include "settings_ui/page/settings_page.h"
#include "settings_ui/pages/factories.h"

namespace
{

struct ExtraFile
{
    const wchar_t* enabledKey;
    const wchar_t* fileKey;
    int check;
    int group;
    int fileLabel;
    int file;
    int browse;
    int passwordLabel;
    int password;
};

constexpr ExtraFile kBefore = {L"ExtraFiles.Before.Enabled", L"ExtraFiles.Before.FileName",
                               IDC_PREPEND_ENABLED,          IDC_PREPEND_GROUP,
                               IDC_PREPEND_FILE_LABEL,       IDC_PREPEND_FILE,
                               IDC_PREPEND_BROWSE,           IDC_PREPEND_PASSWORD_LABEL,
                               IDC_PREPEND_PASSWORD};
constexpr ExtraFile kAfter = {L"ExtraFiles.After.Enabled", L"ExtraFiles.After.FileName",
                              IDC_APPEND_ENABLED,          IDC_APPEND_GROUP,
                              IDC_APPEND_FILE_LABEL,       IDC_APPEND_FILE,
                              IDC_APPEND_BROWSE,           IDC_APPEND_PASSWORD_LABEL,
                              IDC_APPEND_PASSWORD};
constexpr ExtraFile kExtraFiles[] = {kBefore, kAfter};

constexpr Binding kBindings[] = {
    BindCheck(kBefore.check, kBefore.enabledKey, Write::Both), BindText(kBefore.file, kBefore.fileKey, Write::Both),
    BindText(kBefore.password, L"ExtraFiles.Before.Password"), BindCheck(kAfter.check, kAfter.enabledKey, Write::Both),
    BindText(kAfter.file, kAfter.fileKey, Write::Both),        BindText(kAfter.password, L"ExtraFiles.After.Password"),
};

class CExtraFilesPage : public CSettingsPage
{
public:
    explicit CExtraFilesPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

    void OnShow() override { UpdateEnableStates(); }

private:
    void OnInitDialog() override
    {
        for (const ExtraFile& extra : kExtraFiles)
            Item(extra.password).Send(EM_LIMITTEXT, kLongestPdfPassword);
    }

    void UpdateEnableStates() override
    {
        for (const ExtraFile& extra : kExtraFiles)
        {
            EnableItems({extra.check}, !IsPdfA());
            EnableItems({extra.group, extra.fileLabel, extra.file, extra.browse, extra.passwordLabel, extra.password},
                        !IsPdfA() && Settings().GetBool(extra.enabledKey));
        }
    }

    void OnBoundControlChanged(int controlId) override
    {
        if (controlId == kBefore.check || controlId == kAfter.check)
            UpdateEnableStates();
        else
            NotifySheetModified();
    }

    MessageResult ProcessWindowMessage(const Message& message) override
    {
        if (!message.IsCommand(kBefore.browse) && !message.IsCommand(kAfter.browse))
            return CSettingsPage::ProcessWindowMessage(message);
        ChooseFile(message.IsCommand(kBefore.browse) ? kBefore : kAfter);
        return 0;
    }

    // The field's binding writes the key and reports the change.
    void ChooseFile(const ExtraFile& extra) const
    {
        const CStrBufW path = BrowseForPdfFile(*this, L"Select File", Settings().GetString(extra.fileKey), Language());
        if (!path.IsEmpty())
            Item(extra.file).SetText(path.Text());
    }
};

} // namespace

Owned<CSettingsPage> CreateFileAppendPage(const PageSite& site)
{
    return MakeOwned<CExtraFilesPage>(site);
}
