/*
 * Carries what both watermark pages do alike: loading the placement, saving it and reacting to
 * changes. WM_INITDIALOG sets up the controls once; Activate reloads the placement whenever a page
 * is brought up, because the other page may have changed the shared record meanwhile. A change by
 * the user ends in OnChanged, whose virtual calls reach the derived page's own fields. While a
 * page is loading, OnChanged returns at once, so filling the controls does not write back a
 * half-loaded state.
 */
#include "settings_ui/dialogs/watermark/watermark_props_page.h"

#include "resources/watermarks/ids.h"
#include "settings_ui/previews/paper_layout.h"
#include "ui/helpers/message_box.h"

namespace
{

constexpr uint32_t kAlignmentsPerAxis = 3;

} // namespace

void CWatermarkPropsPage::SaveToRecord()
{
    WatermarkRecord& record = Record();
    record.align = WatermarkAlignment{CheckedOfThree(IDC_WATERMARK_LEFT), CheckedOfThree(IDC_WATERMARK_TOP)}.Packed();
    record.offsetX = m_offsets.first.GetValue();
    record.offsetY = m_offsets.second.GetValue();
    record.offsetUnit = m_offsets.Unit();
    record.rotate = kWatermarkRotation.Clamp(ReadDlgItemInt(*this, IDC_WATERMARK_ROTATION));
    record.opacity = kWatermarkOpacity.Clamp(ReadDlgItemInt(*this, IDC_WATERMARK_OPACITY));
    // The member pointer picks the field of each box, so this loop serves the different tables of
    // both pages.
    for (const auto [id, field] : m_checkBoxes)
        record.*field = Item(id).IsChecked();
}

void CWatermarkPropsPage::Activate()
{
    LoadPlacement();
    // Needed here because LoadPlacement is muted, and its changes therefore do not get as far as
    // the update in OnChanged.
    UpdateControls();
    Show();
}

MessageResult CWatermarkPropsPage::ProcessWindowMessage(const Message& message)
{
    if (message.id == WM_INITDIALOG)
    {
        TranslateWindow(Language(), Handle());
        // The derived page fills its controls before FinishFirstLoad, so the change notifications
        // this raises are ignored.
        OnInitDialog();
        FinishFirstLoad();
        return FALSE; // the focus is the dialog's affair
    }
    if (message.IsCommand(IDC_WATERMARK_ROTATION, EN_CHANGE) || message.IsCommand(IDC_WATERMARK_OPACITY, EN_CHANGE) ||
        IsButtonClick(message) || m_offsets.OnChange(message) || message.id == kColorChanged)
    {
        OnChanged();
        return 0;
    }
    if (const MessageResult result = ForwardUpDownStep(message))
        return result;
    return ReflectNotifications(message);
}

void CWatermarkPropsPage::OnInitDialog()
{
    m_offsets.first.Attach(Handle(), IDC_WATERMARK_X, IDC_WATERMARK_X_SPIN);
    m_offsets.second.Attach(Handle(), IDC_WATERMARK_Y, IDC_WATERMARK_Y_SPIN);
    m_offsets.AttachUnits(Item(IDC_WATERMARK_OFFSET_UNITS), Language());
    for (const auto [id, field] : m_checkBoxes)
        Item(id).SetChecked(Record().*field);
}

void CWatermarkPropsPage::UpdateControls()
{
    // A watermark that fills the page has no use for alignment or offsets; rotation and opacity
    // stay enabled.
    EnableItems({IDC_WATERMARK_HORIZONTAL_LABEL, IDC_WATERMARK_LEFT, IDC_WATERMARK_CENTER, IDC_WATERMARK_RIGHT,
                 IDC_WATERMARK_VERTICAL_LABEL, IDC_WATERMARK_TOP, IDC_WATERMARK_MIDDLE, IDC_WATERMARK_BOTTOM,
                 IDC_WATERMARK_X_LABEL, IDC_WATERMARK_X, IDC_WATERMARK_X_SPIN, IDC_WATERMARK_Y_LABEL, IDC_WATERMARK_Y,
                 IDC_WATERMARK_Y_SPIN, IDC_WATERMARK_OFFSET_UNITS_LABEL, IDC_WATERMARK_OFFSET_UNITS},
                !FillsPage(Record()));
}

void CWatermarkPropsPage::OnChanged()
{
    if (IsLoading())
        return;
    // Has to come first, as the preview and the enabled states are both worked out from the
    // record.
    SaveToRecord();
    Preview().Build(Record());
    UpdateControls();
}

bool CWatermarkPropsPage::Refuse(const wchar_t* text) const
{
    ShowProductMessageBox(Parent(), text, MB_ICONEXCLAMATION, Language());
    return false;
}

// An up-down that is at the position already may leave its buddy's text as it is.
void CWatermarkPropsPage::ShowNumber(int editId, int upDownId, NumberRange range, int32_t value) const
{
    Item(upDownId).Send(UDM_SETRANGE32, range.minimum, range.maximum);
    Item(upDownId).Send(UDM_SETPOS32, 0, range.Clamp(value));
    // The cast keeps the bits and TRUE has them read as signed, so a negative value appears with
    // its minus sign.
    SetDlgItemInt(Handle(), editId, static_cast<UINT>(range.Clamp(value)), TRUE);
}

void CWatermarkPropsPage::AttachColorPicker(COLORREF colour, COLORREF automatic)
{
    m_colorPicker.Attach(Item(IDC_WATERMARK_COLOR), Language());
    m_colorPicker.SetDefaultColor(automatic);
    // A value above kRgbBits is no plain RGB colour and selects the automatic entry, whose colour
    // was set just before.
    m_colorPicker.SetColor(colour > CColorButton::kRgbBits ? kAutomaticColor : colour);
}

bool CWatermarkPropsPage::IsButtonClick(const Message& message) const
{
    const int id = message.CommandId();
    // The range test takes the alignment buttons as one block, so their ids must lie between those
    // of the left and the bottom button, with no foreign id among them.
    return message.id == WM_COMMAND && ((id >= IDC_WATERMARK_LEFT && id <= IDC_WATERMARK_BOTTOM) ||
                                        std::ranges::count(m_checkBoxes, id, &WatermarkCheckBox::id) != 0);
}

// Muted, or the first field would have the others' old contents saved over the record.
void CWatermarkPropsPage::LoadPlacement()
{
    // Keeps the page marked as loading until this object goes out of scope at the end of the
    // method.
    const auto loading = Loading();
    const WatermarkRecord& record = Record();
    const auto alignment = WatermarkAlignment::Of(record.align);
    CheckOfThree(IDC_WATERMARK_LEFT, alignment.horizontal);
    CheckOfThree(IDC_WATERMARK_TOP, alignment.vertical);
    ShowNumber(IDC_WATERMARK_ROTATION, IDC_WATERMARK_ROTATION_SPIN, kWatermarkRotation, record.rotate);
    ShowNumber(IDC_WATERMARK_OPACITY, IDC_WATERMARK_OPACITY_SPIN, kWatermarkOpacity, record.opacity);
    m_offsets.Show(kWatermarkOffset, record.offsetX, record.offsetY, record.offsetUnit);
}

// Expects three consecutive ids: if the button firstId + 2 is checked, the answer is 2. With none
// checked it is 0, the first alignment.
uint32_t CWatermarkPropsPage::CheckedOfThree(int firstId) const
{
    for (uint32_t index = 0; index < kAlignmentsPerAxis; ++index)
    {
        if (Item(firstId + index).IsChecked())
            return index;
    }
    return 0;
}

// With no button checked, Tab would not reach the group.
void CWatermarkPropsPage::CheckOfThree(int firstId, uint32_t index) const
{
    // An index of 2 checks the third button; one of 3 or more falls back to the first.
    const int checkedId = firstId + (index < kAlignmentsPerAxis ? index : 0);
    CheckRadioButton(Handle(), firstId, firstId + kAlignmentsPerAxis - 1, checkedId);
}

void CWatermarkPropsPage::CLengthPair::AttachUnits(CComboBox list, const CUiLanguage* language)
{
    m_units = list;
    m_units.Refill(kUnitNames, language);
}

void CWatermarkPropsPage::CLengthPair::Show(NumberRange range, int32_t firstValue, int32_t secondValue,
                                            MeasureUnit unit)
{
    // The unit is selected first, because Unit() reads it back from the list to find the factors
    // for both edits.
    m_units.Select(static_cast<int>(unit));
    first.Init(range.minimum, range.maximum, firstValue, GetMeasureUnitFactors(Unit()));
    second.Init(range.minimum, range.maximum, secondValue, GetMeasureUnitFactors(Unit()));
}

bool CWatermarkPropsPage::CLengthPair::OnChange(const Message& message)
{
    // Until AttachUnits has run, m_units holds no window, and there is no id to compare with.
    if (message.id != WM_COMMAND || !m_units)
        return false;
    if (!message.IsCommand(m_units.Id(), CBN_SELCHANGE))
        return message.IsCommand(first.Id(), EN_CHANGE) || message.IsCommand(second.Id(), EN_CHANGE);
    // Both edits take the new unit's factors before the caller reads their values to save them.
    first.SetScale(GetMeasureUnitFactors(Unit()));
    second.SetScale(GetMeasureUnitFactors(Unit()));
    return true;
}
