/*
 * Edits the overlay settings, mostly through a table that binds controls to keys. PDF/A overrides
 * the stored switch: IsOverlaid combines the two, and both the main check box and the enable
 * states follow it instead of the key alone. The page applies it after loading and again at each
 * showing, so a PDF/A state that changed in between is taken into account. The Browse button works
 * through the file field and does not write the setting itself.
 */
#include "resources/overlays/ids.h"
#include "settings_ui/page/file_dialog.h"
#include "settings_ui/page/settings_page.h"
#include "settings_ui/pages/factories.h"

namespace
{

// The numbers are the stored values of kRepeatKey, which three radio buttons share. They must stay
// consecutive, because LoadControls tests for a valid value by comparing with the first and the
// last.
enum RepeatMode : int32_t
{
    kNoRepeat,
    kRepeatLastPage,
    kRepeatContinuous,
};

constexpr wchar_t kEnabledKey[] = L"Overlay.Enabled";
constexpr wchar_t kFileKey[] = L"Overlay.OverlayFile";
constexpr wchar_t kRepeatKey[] = L"Overlay.Repeat";
constexpr wchar_t kFitKey[] = L"Overlay.Fit";

constexpr const wchar_t* kHorizontalAlignments[] = {L"Left", L"Center", L"Right"};
constexpr const wchar_t* kVerticalAlignments[] = {L"Top", L"Middle", L"Bottom"};

constexpr Binding kBindings[] = {
    BindCheck(IDC_OVERLAYS_ENABLED, kEnabledKey, Write::Both),
    BindText(IDC_OVERLAYS_FILE, kFileKey, Write::AtOnce),
    BindText(IDC_OVERLAYS_PASSWORD, L"Overlay.OverlayPassword"),
    BindCheck(IDC_OVERLAYS_FOREGROUND, L"Overlay.AsForeground"),
    BindRadio(IDC_OVERLAYS_NO_REPEAT, kRepeatKey, kNoRepeat),
    BindRadio(IDC_OVERLAYS_REPEAT_LAST, kRepeatKey, kRepeatLastPage),
    BindRadio(IDC_OVERLAYS_REPEAT_ALL, kRepeatKey, kRepeatContinuous),
    BindList(IDC_OVERLAYS_HORIZONTAL, L"Overlay.AlignH", kHorizontalAlignments),
    BindList(IDC_OVERLAYS_VERTICAL, L"Overlay.AlignV", kVerticalAlignments),
    BindCheck(IDC_OVERLAYS_FIT, kFitKey, Write::Both),
    BindCheck(IDC_OVERLAYS_KEEP_ASPECT, L"Overlay.KeepAspect"),
};

class COverlayPage : public CSettingsPage
{
public:
    explicit COverlayPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

    void OnShow() override
    {
        // Under PDF/A the box is shown clear although the key may still be true.
        Item(IDC_OVERLAYS_ENABLED).SetChecked(IsOverlaid());
        UpdateEnableStates();
    }

    bool Save() override
    {
        FollowPdfVersion();
        return CSettingsPage::Save();
    }

private:
    bool IsOverlaid() const { return Settings().GetBool(kEnabledKey) && !IsPdfA(); }

    // EM_LIMITTEXT limits what the user can enter, but not text that the program sets.
    void OnInitDialog() override { Item(IDC_OVERLAYS_PASSWORD).Send(EM_LIMITTEXT, kLongestPdfPassword); }

    void LoadControls() override
    {
        // The base class comes first, since its bindings would otherwise put the stored switch
        // back over the effective one.
        CSettingsPage::LoadControls();
        Item(IDC_OVERLAYS_ENABLED).SetChecked(IsOverlaid());
        const int32_t repeat = Settings().GetInt(kRepeatKey);
        // A stored value such as -1 or 3 belongs to none of the three buttons, so without this the
        // group would show no choice at all.
        if (repeat < kNoRepeat || repeat > kRepeatContinuous)
            Item(IDC_OVERLAYS_NO_REPEAT).SetChecked(true);
    }

    void UpdateEnableStates() override
    {
        EnableItems({IDC_OVERLAYS_ENABLED}, !IsPdfA());
        EnableItems({IDC_OVERLAYS_FILE_LABEL, IDC_OVERLAYS_FILE, IDC_OVERLAYS_BROWSE, IDC_OVERLAYS_PASSWORD_LABEL,
                     IDC_OVERLAYS_PASSWORD, IDC_OVERLAYS_FOREGROUND, IDC_OVERLAYS_REPEAT_GROUP, IDC_OVERLAYS_NO_REPEAT,
                     IDC_OVERLAYS_REPEAT_LAST, IDC_OVERLAYS_REPEAT_ALL, IDC_OVERLAYS_POSITIONS_GROUP,
                     IDC_OVERLAYS_ALIGN_LABEL, IDC_OVERLAYS_HORIZONTAL_LABEL, IDC_OVERLAYS_HORIZONTAL,
                     IDC_OVERLAYS_VERTICAL_LABEL, IDC_OVERLAYS_VERTICAL, IDC_OVERLAYS_FIT},
                    IsOverlaid());
        // Keeping the aspect has a condition more than the items above: it also needs the fit
        // option, which is why a change of that box has to reach the enable states.
        EnableItems({IDC_OVERLAYS_KEEP_ASPECT}, IsOverlaid() && Settings().GetBool(kFitKey));
    }

    void OnBoundControlChanged(int controlId) override
    {
        // No enable state depends on these three controls, so the base class's handling of a
        // change is skipped for them.
        if (controlId != IDC_OVERLAYS_FOREGROUND && controlId != IDC_OVERLAYS_HORIZONTAL &&
            controlId != IDC_OVERLAYS_VERTICAL)
            CSettingsPage::OnBoundControlChanged(controlId);
    }

    MessageResult ProcessWindowMessage(const Message& message) override
    {
        if (!message.IsCommand(IDC_OVERLAYS_BROWSE))
            return CSettingsPage::ProcessWindowMessage(message);

        // The field's binding writes the key and reports the change.
        const CStrBufW path =
            BrowseForPdfFile(*this, L"Select Overlay File", Settings().GetString(kFileKey), Language());
        // An empty path leaves the field, and with it the stored file, as it was.
        if (!path.IsEmpty())
            Item(IDC_OVERLAYS_FILE).SetText(path.Text());
        return 0;
    }
};

} // namespace

Owned<CSettingsPage> CreateOverlaysPage(const PageSite& site)
{
    return MakeOwned<COverlayPage>(site);
}
