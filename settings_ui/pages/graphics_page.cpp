#include "resources/graphics/ids.h"
#include "settings_ui/pages/factories.h"

namespace
{

constexpr const wchar_t* kDownsampling[] = {
    L"No Downsampling",
    L"Linear Downsampling To",
    L"Bilinear Downsampling To",
    L"Bicubic Downsampling To",
};
constexpr const wchar_t* kConversions[] = {
    L"No Conversion",
    L"Convert To Grayscale",
    L"Convert To Monochrome",
    L"Convert To Black & White",
};
constexpr const wchar_t* kMonoConversions[] = {L"No Conversion", L"Convert To Grayscale", L"Convert To Black & White"};

// The key holds the index into the shorter list, but a profile may use the number that the other classes have.
constexpr wchar_t kMonoConversionKey[] = L"Graphics.MonoAndDrawings.Convert.Method";
constexpr int32_t kMonoBlackAndWhite = 2;
constexpr int32_t kBlackAndWhite = 3;

constexpr wchar_t kThresholdKey[] = L"Graphics.MonoAndDrawings.Convert.Threshold";
constexpr NumberRange kThresholdRange = {1, 255, 128};

constexpr Binding kBindings[] = {
    BindList(IDC_GRAPHICS_COLOR_DOWNSAMPLE, L"Graphics.Color.Downsample.Method", kDownsampling, Write::Both),
    BindList(IDC_GRAPHICS_COLOR_CONVERT, L"Graphics.Color.Convert.Method", kConversions, Write::Both),
    BindCheck(IDC_GRAPHICS_COLOR_DITHER, L"Graphics.Color.Convert.Dither"),
    BindList(IDC_GRAPHICS_INDEXED_DOWNSAMPLE, L"Graphics.Indexed.Downsample.Method", kDownsampling, Write::Both),
    BindList(IDC_GRAPHICS_INDEXED_CONVERT, L"Graphics.Indexed.Convert.Method", kConversions, Write::Both),
    BindCheck(IDC_GRAPHICS_INDEXED_DITHER, L"Graphics.Indexed.Convert.Dither"),
    BindList(IDC_GRAPHICS_MONO_DOWNSAMPLE, L"Graphics.MonoAndDrawings.Downsample.Method", kDownsampling, Write::Both),
    BindList(IDC_GRAPHICS_MONO_CONVERT, kMonoConversionKey, kMonoConversions, Write::AtOnce),
    BindNumber(IDC_GRAPHICS_THRESHOLD, IDC_GRAPHICS_THRESHOLD_SPIN, kThresholdKey, kThresholdRange),
};

// In pixels per inch.
constexpr int32_t kLowestResolution = 50;
constexpr int32_t kHighestResolution = 2400;

struct ResolutionField
{
    int edit;
    int upDown;
    int unit;
};

struct ImageClass
{
    const wchar_t* downsampleNode;
    ResolutionField to;
    int ifAboveLabel;
    ResolutionField ifAbove;
};

constexpr ImageClass kColorImages = {
    L"Graphics.Color.Downsample",
    {IDC_GRAPHICS_COLOR_TO, IDC_GRAPHICS_COLOR_TO_SPIN, IDC_GRAPHICS_COLOR_TO_UNIT},
    IDC_GRAPHICS_COLOR_ABOVE_LABEL,
    {IDC_GRAPHICS_COLOR_ABOVE, IDC_GRAPHICS_COLOR_ABOVE_SPIN, IDC_GRAPHICS_COLOR_ABOVE_UNIT},
};
constexpr ImageClass kIndexedImages = {
    L"Graphics.Indexed.Downsample",
    {IDC_GRAPHICS_INDEXED_TO, IDC_GRAPHICS_INDEXED_TO_SPIN, IDC_GRAPHICS_INDEXED_TO_UNIT},
    IDC_GRAPHICS_INDEXED_ABOVE_LABEL,
    {IDC_GRAPHICS_INDEXED_ABOVE, IDC_GRAPHICS_INDEXED_ABOVE_SPIN, IDC_GRAPHICS_INDEXED_ABOVE_UNIT},
};
constexpr ImageClass kMonoImages = {
    L"Graphics.MonoAndDrawings.Downsample",
    {IDC_GRAPHICS_MONO_TO, IDC_GRAPHICS_MONO_TO_SPIN, IDC_GRAPHICS_MONO_TO_UNIT},
    IDC_GRAPHICS_MONO_ABOVE_LABEL,
    {IDC_GRAPHICS_MONO_ABOVE, IDC_GRAPHICS_MONO_ABOVE_SPIN, IDC_GRAPHICS_MONO_ABOVE_UNIT},
};

// The two resolutions of one class of images, each of which bounds the other.
class CResolutionPair
{
public:
    CResolutionPair(const CSettingsPage& page, const ImageClass& images) : m_page(page), m_images(images) {}

    void Attach()
    {
        m_to.Attach(m_page, m_images.to.edit, m_images.to.upDown);
        m_ifAbove.Attach(m_page, m_images.ifAbove.edit, m_images.ifAbove.upDown);
    }

    void Load()
    {
        const int32_t to = std::clamp(Key(L"To").GetInt(), kLowestResolution, kHighestResolution);
        const int32_t ifAbove = std::clamp(Key(L"IfAbove").GetInt(), kLowestResolution, kHighestResolution);
        m_to.Init(kLowestResolution, ifAbove, to);
        m_ifAbove.Init(to, kHighestResolution, ifAbove);
    }

    void Save()
    {
        Key(L"To").SetInt(m_to.GetValue());
        Key(L"IfAbove").SetInt(m_ifAbove.GetValue());
    }

    void UpdateEnableStates() const
    {
        const auto& [node, to, label, ifAbove] = m_images;
        m_page.EnableItems({to.edit, to.upDown, to.unit, label, ifAbove.edit, ifAbove.upDown, ifAbove.unit},
                           Key(L"Method").GetInt() != 0);
    }

    // True when the message changed one of the keys.
    bool OnChange(const Message& message)
    {
        if (message.IsCommand(m_images.to.edit, EN_CHANGE) && StoreIfChanged(m_to, L"To"))
            m_ifAbove.SetRange(m_to.GetValue(), kHighestResolution);
        else if (message.IsCommand(m_images.ifAbove.edit, EN_CHANGE) && StoreIfChanged(m_ifAbove, L"IfAbove"))
            m_to.SetRange(kLowestResolution, m_ifAbove.GetValue());
        else
            return false;
        return true;
    }

    NumericFieldRow ToField() { return {m_images.to.edit, m_to}; }
    NumericFieldRow IfAboveField() { return {m_images.ifAbove.edit, m_ifAbove}; }

private:
    ParamRef Key(ParamRef::Path name) const { return m_page.Settings().Find(m_images.downsampleNode).Find(name); }

    bool StoreIfChanged(CNumEdit& edit, ParamRef::Path name) const
    {
        const int32_t value = edit.GetValue();
        return value != Key(name).GetInt() && Key(name).SetInt(value);
    }

    const CSettingsPage& m_page;
    const ImageClass& m_images;
    CNumEdit m_to;
    CNumEdit m_ifAbove;
};

class CGraphicsPage : public CSettingsPage
{
public:
    explicit CGraphicsPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

    bool Save() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override { std::ranges::for_each(m_resolutions, &CResolutionPair::Attach); }
    void LoadControls() override;
    void UpdateEnableStates() override;
    NumericFields GetNumericFields() override { return m_numericFields; }

    CResolutionPair m_resolutions[3] = {{*this, kColorImages}, {*this, kIndexedImages}, {*this, kMonoImages}};
    const NumericFieldRow m_numericFields[6] = {
        m_resolutions[0].ToField(),      m_resolutions[1].ToField(),      m_resolutions[2].ToField(),
        m_resolutions[0].IfAboveField(), m_resolutions[1].IfAboveField(), m_resolutions[2].IfAboveField(),
    };
};

bool CGraphicsPage::Save()
{
    std::ranges::for_each(m_resolutions, &CResolutionPair::Save);
    if (Settings().GetInt(kMonoConversionKey) != kBlackAndWhite)
        Settings().SetInt(kMonoConversionKey, Combo(IDC_GRAPHICS_MONO_CONVERT).SelectionOrFirst());
    return CSettingsPage::Save();
}

MessageResult CGraphicsPage::ProcessWindowMessage(const Message& message)
{
    const auto changesKey = [&message](CResolutionPair& pair) { return pair.OnChange(message); };
    if (IsLoading() || std::ranges::none_of(m_resolutions, changesKey))
        return CSettingsPage::ProcessWindowMessage(message);
    NotifySheetModified();
    return 0;
}

void CGraphicsPage::LoadControls()
{
    CSettingsPage::LoadControls();
    std::ranges::for_each(m_resolutions, &CResolutionPair::Load);
    if (Settings().GetInt(kMonoConversionKey) == kBlackAndWhite)
        Combo(IDC_GRAPHICS_MONO_CONVERT).Select(kMonoBlackAndWhite);
    const int32_t threshold = Settings().GetInt(kThresholdKey);
    if (threshold < kThresholdRange.minimum || threshold > kThresholdRange.maximum)
        Item(IDC_GRAPHICS_THRESHOLD_SPIN).Send(UDM_SETPOS32, 0, kThresholdRange.fallback);
}

void CGraphicsPage::UpdateEnableStates()
{
    std::ranges::for_each(m_resolutions, &CResolutionPair::UpdateEnableStates);
    EnableItems({IDC_GRAPHICS_COLOR_DITHER}, Settings().GetInt(L"Graphics.Color.Convert.Method") != 0);
    EnableItems({IDC_GRAPHICS_INDEXED_DITHER}, Settings().GetInt(L"Graphics.Indexed.Convert.Method") != 0);
    const int32_t conversion = Settings().GetInt(kMonoConversionKey);
    EnableItems({IDC_GRAPHICS_THRESHOLD_LABEL, IDC_GRAPHICS_THRESHOLD, IDC_GRAPHICS_THRESHOLD_SPIN},
                conversion == kMonoBlackAndWhite || conversion == kBlackAndWhite);
}

} // namespace

Owned<CSettingsPage> CreateGraphicsPage(const PageSite& site)
{
    return MakeOwned<CGraphicsPage>(site);
}
