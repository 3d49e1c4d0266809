/*
 * Adds the text, its font and its colour to what the watermark pages share. A change in the text,
 * the size or the font leads to OnChanged, which saves all controls to the record, rebuilds the
 * preview from it and updates the enabled states.
 */
#include "resources/watermarks/ids.h"
#include "settings_ui/dialogs/watermark/watermark_pages.h"
#include "settings_ui/page/font_combo.h"
#include "ui/helpers/dialog_items.h"

namespace
{

constexpr int kLongestText = 255;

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
    // Clamped on each save, so the record stays within the range even while a half-typed size is
    // in the edit.
    record.fontSize = kWatermarkFontSize.Clamp(ReadDlgItemInt(*this, IDC_WATERMARK_SIZE));
    record.fontName = CFontCombo(Item(IDC_WATERMARK_FONT)).SelectedFont();
}

bool CTextWatermarkPage::Validate()
{
    // Saving first makes the test see the edit's present text; as it is trimmed, a text of spaces
    // alone is refused.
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
    // Limits what the user enters to 255 characters; a longer text set from the record is not cut
    // by it.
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
    const CFontCombo list = Item(IDC_WATERMARK_FONT);
    list.Fill();
    list.SelectFont(Record().fontName);
    // If the record's font is not in the list, this falls back to the first entry.
    list.Select(list.SelectionOrFirst());
}
