#include "resources/watermarks/ids.h"
#include "settings_ui/dialogs/watermark/watermark_pages.h"
#include "ui/helpers/dialog_items.h"
#include "ui/helpers/font_list.h"

namespace
{

constexpr int kLongestText = 255;
constexpr wchar_t kFallbackFont[] = L"Arial";

constexpr WatermarkCheckBox kCheckBoxes[] = {
    {IDC_WATERMARK_BOLD, &WatermarkRecord::fontBold},
    {IDC_WATERMARK_ITALIC, &WatermarkRecord::fontItalic},
    {IDC_WATERMARK_OUTLINES, &WatermarkRecord::fontOutline},
    {IDC_WATERMARK_AUTO_SIZE, &WatermarkRecord::autoFontSize},
};

} // namespace

CTextWatermarkPage::CTextWatermarkPage(const WatermarkPageSite& site)
    : CWatermarkPropsPage(IDD_WATERMARK_TEXT, kCheckBoxes, site)
{
}

void CTextWatermarkPage::SaveToRecord()
{
    CWatermarkPropsPage::SaveToRecord();
    WatermarkRecord& record = Record();
    record.color = PickedColor();
    record.text = GetDlgItemTextTrimmedW(Handle(), IDC_WATERMARK_TEXT);
    record.fontSize = kWatermarkFontSize.Clamp(ReadDlgItemInt(*this, IDC_WATERMARK_SIZE, false));

    wchar_t face[FontListEntry::kNameSize] = {};
    const CComboBox fonts = Combo(IDC_WATERMARK_FONT);
    if (fonts.Send(CB_GETLBTEXT, fonts.SelectionOrFirst(), face) > 0)
        record.fontName = face;
}

bool CTextWatermarkPage::Validate()
{
    SaveToRecord();
    return !Record().text.IsEmpty() || Refuse(L"You must specify a text for watermark.");
}

MessageResult CTextWatermarkPage::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_WATERMARK_TEXT, EN_CHANGE) || message.IsCommand(IDC_WATERMARK_SIZE, EN_CHANGE) ||
        message.IsCommand(IDC_WATERMARK_FONT, CBN_SELCHANGE))
    {
        OnChanged();
        return 0;
    }
    return CWatermarkPropsPage::ProcessWindowMessage(message);
}

void CTextWatermarkPage::OnInitDialog()
{
    CWatermarkPropsPage::OnInitDialog();
    AttachColorPicker(Record().color, RGB(0, 0, 0));
    Item(IDC_WATERMARK_TEXT).Send(EM_LIMITTEXT, kLongestText);
    Item(IDC_WATERMARK_TEXT).SetText(Record().text.Text());
    FillFontList();
    ShowNumber(IDC_WATERMARK_SIZE, IDC_WATERMARK_SIZE_SPIN, kWatermarkFontSize, Record().fontSize);
}

void CTextWatermarkPage::UpdateControls()
{
    EnableItems({IDC_WATERMARK_SIZE_LABEL, IDC_WATERMARK_SIZE, IDC_WATERMARK_SIZE_SPIN, IDC_WATERMARK_POINTS_LABEL},
                !Record().autoFontSize);
    CWatermarkPropsPage::UpdateControls();
}

void CTextWatermarkPage::FillFontList() const
{
    const CComboBox list = Combo(IDC_WATERMARK_FONT);
    FontList fonts;
    EnumInstalledFonts(fonts);
    for (const FontListEntry& font : fonts)
        list.Send(CB_ADDSTRING, 0, font.name);

    const auto findStart = [&] { return static_cast<int>(list.Send(CB_FINDSTRING, -1, Record().fontName.Text())); };
    if (findStart() == CB_ERR)
        Record().fontName = kFallbackFont;
    list.Select(findStart());
}
