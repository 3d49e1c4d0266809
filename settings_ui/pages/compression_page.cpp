/*
 * Runs the settings page for compression, where each kind of image has a switch and a list of
 * methods. The keys hold list indexes, so the lists are shortened for PDF/A only at the end, and
 * an index means the same method in either case. Showing or reloading the page refills the lists
 * first and then loads the controls. Which controls are enabled is worked out from the settings,
 * so the switches write their keys at once.
 */
#include "resources/compression/ids.h"
#include "settings_ui/pages/factories.h"

namespace
{

// The keys hold indexes into these lists. The methods that PDF/A forbids come last.
constexpr const wchar_t* kColorMethods[] = {L"Auto", L"JPEG", L"ZIP", L"JPEG/ZIP", L"JPEG 2000", L"JPEG 2000/ZIP"};
constexpr const wchar_t* kIndexedMethods[] = {L"Auto", L"Run Length", L"ZIP", L"LZW"};
constexpr const wchar_t* kMonoMethods[] = {
    L"Auto", L"ZIP", L"CCITT Group 3", L"CCITT Group 4", L"Run Length", L"JBIG 2",
};
constexpr const wchar_t* kJbig2Methods[] = {L"Standard", L"Crop Borders", L"Symbols"};

// These values are positions in the lists above and have to change with them.
constexpr int32_t kAuto = 0;
constexpr int32_t kColorZip = 2;
constexpr int32_t kColorJpeg2000 = 4;
constexpr int32_t kIndexedLzw = 3;
constexpr int32_t kMonoJbig2 = 5;

struct MethodList
{
    int controlId;
    TextList methods;
    // Also the number of methods left under PDF/A. For colour it is 4, which keeps "Auto" to
    // "JPEG/ZIP" and drops both JPEG 2000 entries.
    size_t firstForbiddenByPdfA;
};

constexpr MethodList kMethodLists[] = {
    {IDC_COMPRESSION_COLOR_METHOD, kColorMethods, kColorJpeg2000},
    {IDC_COMPRESSION_INDEXED_METHOD, kIndexedMethods, kIndexedLzw},
    {IDC_COMPRESSION_MONO_METHOD, kMonoMethods, kMonoJbig2},
};

constexpr wchar_t kQualityKey[] = L"Compression.Color.JPEGQuality";
constexpr NumberRange kQualityRange = {1, 100, 75};

// The three lists bound with {} get their texts from FillLists, as these depend on PDF/A. The JBIG
// 2 list is the same for both and is bound with its texts.
constexpr Binding kBindings[] = {
    BindCheck(IDC_COMPRESSION_GRAPHICS, L"Compression.Graphics", Write::AtOnce),
    BindCheck(IDC_COMPRESSION_ASCII, L"Compression.ASCII", Write::Both),
    BindCheck(IDC_COMPRESSION_TEXT, L"Compression.Text", Write::Both),
    BindCheck(IDC_COMPRESSION_COLOR, L"Compression.Color.Enabled", Write::AtOnce),
    BindList(IDC_COMPRESSION_COLOR_METHOD, L"Compression.Color.Method", {}, Write::Both),
    BindNumber(IDC_COMPRESSION_QUALITY, IDC_COMPRESSION_QUALITY_SPIN, kQualityKey, kQualityRange),
    BindCheck(IDC_COMPRESSION_INDEXED, L"Compression.Indexed.Enabled", Write::AtOnce),
    BindList(IDC_COMPRESSION_INDEXED_METHOD, L"Compression.Indexed.Method", {}, Write::Both),
    BindCheck(IDC_COMPRESSION_MONO, L"Compression.Mono.Enabled", Write::AtOnce),
    BindList(IDC_COMPRESSION_MONO_METHOD, L"Compression.Mono.Method", {}, Write::Both),
    BindList(IDC_COMPRESSION_JBIG2_METHOD, L"Compression.Mono.JBIG2Method", kJbig2Methods, Write::Both),
};

class CCompressionPage : public CSettingsPage
{
public:
    explicit CCompressionPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

    void OnShow() override { Reload(); }

    // The PDF version may have changed, and with it the methods on offer.
    void Reload() override
    {
        // The entries have to be there before the base class loads the controls, or a stored index
        // would have nothing to select.
        FillLists();
        CSettingsPage::Reload();
    }

    bool Save() override
    {
        FollowPdfVersion();
        return CSettingsPage::Save();
    }

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void FillLists() override;
    void UpdateEnableStates() override;
    void OnQualityChanged();
};

MessageResult CCompressionPage::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_COMPRESSION_DEFAULT))
        ResetToDefaults(L"Compression");
    else if (message.IsCommand(IDC_COMPRESSION_QUALITY, EN_CHANGE) && !IsLoading())
        OnQualityChanged();
    else
        return CSettingsPage::ProcessWindowMessage(message);
    return 0;
}

void CCompressionPage::FillLists()
{
    CSettingsPage::FillLists();
    // The first forbidden index serves as a length: 3 for the indexed methods leaves "Auto", "Run
    // Length" and "ZIP", without "LZW".
    for (const auto& [controlId, methods, firstForbidden] : kMethodLists)
        Combo(controlId).Refill(IsPdfA() ? methods.first(firstForbidden) : methods, Language());
}

void CCompressionPage::UpdateEnableStates()
{
    // The names below are relative to this node, so "Color.Method" is the key bound above as
    // "Compression.Color.Method".
    const ParamRef keys = Settings().Find(L"Compression");
    const bool graphics = keys.GetBool(L"Graphics");
    EnableItems({IDC_COMPRESSION_COLOR, IDC_COMPRESSION_INDEXED, IDC_COMPRESSION_MONO}, graphics);

    const bool colour = graphics && keys.GetBool(L"Color.Enabled");
    EnableItems({IDC_COMPRESSION_COLOR_METHOD, IDC_COMPRESSION_QUALITY_UNIT}, colour);
    EnableItems({IDC_COMPRESSION_QUALITY_LABEL, IDC_COMPRESSION_QUALITY, IDC_COMPRESSION_QUALITY_SPIN},
                colour && keys.GetInt(L"Color.Method") != kColorZip);

    EnableItems({IDC_COMPRESSION_INDEXED_METHOD}, graphics && keys.GetBool(L"Indexed.Enabled"));

    const bool mono = graphics && keys.GetBool(L"Mono.Enabled");
    const int32_t monoMethod = keys.GetInt(L"Mono.Method");
    EnableItems({IDC_COMPRESSION_MONO_METHOD}, mono);
    EnableItems({IDC_COMPRESSION_JBIG2_LABEL, IDC_COMPRESSION_JBIG2_METHOD},
                mono && !IsPdfA() && (monoMethod == kAuto || monoMethod == kMonoJbig2));
}

void CCompressionPage::OnQualityChanged()
{
    const ParamRef key = Settings().Find(kQualityKey);
    // An empty or unreadable field becomes 0, which lies below the minimum of 1 and so takes the
    // same way as a number out of range.
    const int64_t typed = ReadDlgItemInt(*this, IDC_COMPRESSION_QUALITY).value_or(0);
    if (typed < kQualityRange.minimum || typed > kQualityRange.maximum)
    {
        // The key goes back to its default, while the text stays as typed so the user can go on.
        // Clearing the field to enter another number passes through here.
        key.ResetToDefault();
    }
    else if (typed != key.GetInt())
    {
        key.SetInt64(typed);
        NotifySheetModified();
    }
}

} // namespace

Owned<CSettingsPage> CreateCompressionPage(const PageSite& site)
{
    return MakeOwned<CCompressionPage>(site);
}
