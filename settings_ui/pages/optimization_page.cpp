/*
 * Ties the optimization settings to their dialog controls through one table, and leaves the
 * transfer of values to the base class. The only logic here is which swap controls are enabled.
 * That is decided from the stored settings, not from the check boxes, so it is right only once a
 * changed box has reached its key.
 */
#include "resources/optimization/ids.h"
#include "settings_ui/pages/factories.h"

namespace
{

constexpr const wchar_t* kBlendModes[] = {
    L"Normal",     L"Multiply",  L"Screen",    L"Overlay",   L"Darken",     L"Lighten",
    L"ColorDodge", L"ColorBurn", L"HardLight", L"SoftLight", L"Difference", L"Exclusion",
};
constexpr const wchar_t* kDetessellations[] = {L"None", L"Simple"};

constexpr wchar_t kSequencesKey[] = L"Optimizations.ImagesOptimization";
constexpr wchar_t kSwapKey[] = L"Optimizations.EnableSwapping";
constexpr NumberRange kSwapLimitMegabytes = {1, 8, 1};

constexpr Binding kBindings[] = {
    BindList(IDC_OPTIMIZATION_BLENDING, L"Optimizations.Blending", kBlendModes),
    BindList(IDC_OPTIMIZATION_DETESSELLATION, L"Optimizations.DeTesselation", kDetessellations),
    BindCheck(IDC_OPTIMIZATION_TRANSPARENCY, L"Optimizations.UseTransparency"),
    BindCheck(IDC_OPTIMIZATION_MASKED_IMAGES, L"Optimizations.UseMaskedImages"),
    BindCheck(IDC_OPTIMIZATION_GRAY_AS_RGB, L"Optimizations.GrayPaletteAsRGB"),
    BindCheck(IDC_OPTIMIZATION_SEQUENCES, kSequencesKey, Write::Both),
    BindCheck(IDC_OPTIMIZATION_SWAP, kSwapKey, Write::Both),
    BindNumber(IDC_OPTIMIZATION_SWAP_LIMIT, IDC_OPTIMIZATION_SWAP_LIMIT_SPIN, L"Optimizations.SwapToDiskLimit",
               kSwapLimitMegabytes),
};

class COptimizationPage : public CSettingsPage
{
public:
    explicit COptimizationPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

private:
    void UpdateEnableStates() override
    {
        // The switches are nested. With sequences off, all four swap items are disabled, even if
        // the stored swap value is true. With sequences on and swapping off, the swap box can be
        // used while the limit, its spin and its unit stay disabled.
        const bool sequences = Settings().GetBool(kSequencesKey);
        EnableItems({IDC_OPTIMIZATION_SWAP}, sequences);
        EnableItems({IDC_OPTIMIZATION_SWAP_LIMIT, IDC_OPTIMIZATION_SWAP_LIMIT_SPIN, IDC_OPTIMIZATION_SWAP_UNIT},
                    sequences && Settings().GetBool(kSwapKey));
    }
};

} // namespace

Owned<CSettingsPage> CreateOptimizationPage(const PageSite& site)
{
    return MakeOwned<COptimizationPage>(site);
}
