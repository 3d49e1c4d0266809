/*
 * Adds the image file, its size and its transparent colour to what the watermark pages share.
 * SaveToRecord, OnInitDialog and UpdateControls extend the base versions, which deal with the
 * placement and the check boxes. A change of size or unit goes through OnChanged, which saves the
 * controls and rebuilds the preview, whereas a chosen file is written to the record directly.
 */
#include "resources/watermarks/ids.h"
#include "settings_ui/dialogs/watermark/watermark_pages.h"
#include "ui/image_open_dialog/img_dlg.h"

namespace
{

// The base class loops over this table to load, save and watch the boxes, so a row here is all
// that ties a box to its field.
constexpr WatermarkCheckBox kCheckBoxes[] = {
    {IDC_WATERMARK_KEEP_ASPECT, &WatermarkRecord::keepAspect},
    {IDC_WATERMARK_FIT, &WatermarkRecord::fit},
    {IDC_WATERMARK_TRANSPARENT, &WatermarkRecord::transparent},
};

} // namespace

CImageWatermarkPage::CImageWatermarkPage(const WatermarkPageSite& site)
    : CWatermarkPropsPage(IDD_WATERMARK_IMAGE, kCheckBoxes, site)
{
}

void CImageWatermarkPage::SaveToRecord()
{
    CWatermarkPropsPage::SaveToRecord();
    WatermarkRecord& record = Record();
    record.transColor = PickedColor();
    record.sizeUnit = m_size.Unit();
    record.width = m_size.first.GetValue();
    record.height = m_size.second.GetValue();
}

bool CImageWatermarkPage::Validate()
{
    // Browse has put the path into the record already, so the controls need not be saved before
    // this test.
    return !Record().fileName.IsEmpty() || Refuse(L"You must specify image file path and name for watermark.");
}

MessageResult CImageWatermarkPage::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_WATERMARK_BROWSE))
        Browse();
    else if (m_size.OnChange(message))
        OnChanged();
    else
        return CWatermarkPropsPage::ProcessWindowMessage(message);
    return 0;
}

void CImageWatermarkPage::OnInitDialog()
{
    CWatermarkPropsPage::OnInitDialog();
    const WatermarkRecord& record = Record();
    m_size.first.Attach(Handle(), IDC_WATERMARK_WIDTH, IDC_WATERMARK_WIDTH_SPIN);
    m_size.second.Attach(Handle(), IDC_WATERMARK_HEIGHT, IDC_WATERMARK_HEIGHT_SPIN);
    m_size.AttachUnits(Item(IDC_WATERMARK_SIZE_UNITS), Language());
    // Has to follow AttachUnits, because Show selects the unit in that list and scales both edits
    // by it.
    m_size.Show(kWatermarkSide, record.width, record.height, record.sizeUnit);
    AttachColorPicker(record.transColor, RGB(255, 255, 255));
    Item(IDC_WATERMARK_FILE).Send(EM_LIMITTEXT, MAX_PATH);
    Item(IDC_WATERMARK_FILE).SetText(record.fileName.Text());
}

void CImageWatermarkPage::UpdateControls()
{
    EnableItems({IDC_WATERMARK_WIDTH_LABEL, IDC_WATERMARK_WIDTH, IDC_WATERMARK_WIDTH_SPIN, IDC_WATERMARK_HEIGHT_LABEL,
                 IDC_WATERMARK_HEIGHT, IDC_WATERMARK_HEIGHT_SPIN},
                !Record().fit);
    Item(IDC_WATERMARK_COLOR).Enable(Record().transparent);
    CWatermarkPropsPage::UpdateControls();
}

void CImageWatermarkPage::Browse()
{
    CStrBufW path = BrowseForImageFile(Handle(), Record().fileName.Text(), Language());
    if (path.IsEmpty())
        return;
    Item(IDC_WATERMARK_FILE).SetText(path.Text());
    Preview().LoadImageFile(path.Text());
    // The path is moved only after its last use, and before OnChanged, which builds the preview
    // from the record.
    Record().fileName = std::move(path);
    OnChanged();
}
