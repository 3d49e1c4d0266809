// The three choices that stand in for most of the pages in the simple mode. The job receiver interprets them.
#include "settings_ui/pages/factories.h"
#include "settings_ui/pages/general/mode_switch.h"

namespace
{

constexpr const wchar_t* kCompressionLevels[] = {L"Auto", L"None", L"Best", L"Medium", L"Low"};

constexpr Binding kBindings[] = {
    BindList(IDC_SIMPLE_COMPRESSION, L"Simple.Compression", kCompressionLevels),
    BindCheck(IDC_SIMPLE_EMBED_ALL, L"Simple.EmbedAll"),
    BindCheck(IDC_SIMPLE_RUN_APP, L"Simple.RunApp"),
};

class CSimpleGeneralPage : public CSettingsPage
{
public:
    explicit CSimpleGeneralPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

private:
    MessageResult ProcessWindowMessage(const Message& message) override
    {
        if (!message.IsCommand(IDC_GENERAL_ADVANCED))
            return CSettingsPage::ProcessWindowMessage(message);
        FollowModeSwitch(*this);
        return 0;
    }

    void LoadControls() override
    {
        Item(IDC_GENERAL_ADVANCED).SetChecked(false);
        CSettingsPage::LoadControls();
    }
};

} // namespace

Owned<CSettingsPage> CreateSimpleGeneralPage(const PageSite& site)
{
    return MakeOwned<CSimpleGeneralPage>(site);
}
