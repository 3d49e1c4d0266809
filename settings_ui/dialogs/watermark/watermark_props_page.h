// What the text page and the image page of the watermark dialog share: rotation, opacity and placement. Every change
// goes into the record, and shows in the preview, at once.
#pragma once

#include "settings_ui/page/color_button.h"
#include "settings_ui/page/combo_box.h"
#include "settings_ui/page/loading_flag.h"
#include "settings_ui/previews/watermark_preview.h"
#include "ui/window/dialog.h"

// All of it is the dialog's.
struct WatermarkPageSite
{
    WatermarkRecord& record;
    CWatermarkPreview& preview;
    const CUiLanguage* language;
};

struct WatermarkCheckBox
{
    int id;
    bool WatermarkRecord::*field;
};

class CWatermarkPropsPage : public CDialogImpl, public CLoadingFlag
{
public:
    CWatermarkPropsPage(int templateId, std::span<const WatermarkCheckBox> checkBoxes, const WatermarkPageSite& site)
        : CDialogImpl(templateId), m_checkBoxes(checkBoxes), m_site(site)
    {
    }

    virtual void SaveToRecord();

    // Before OK. False keeps the dialog open; the page has told the user why.
    virtual bool Validate() = 0;

    // Shows the page, with the placement that the record holds now.
    void Activate();

protected:
    // A page handles its own messages first, and ends in this.
    MessageResult ProcessWindowMessage(const Message& message) override;

    // These two and SaveToRecord deal with the placement and the check boxes; a page extends them.
    virtual void OnInitDialog();
    virtual void UpdateControls();

    // Unless the page is loading: SaveToRecord, the preview, UpdateControls.
    void OnChanged();

    WatermarkRecord& Record() const { return m_site.record; }
    CWatermarkPreview& Preview() const { return m_site.preview; }
    const CUiLanguage* Language() const { return m_site.language; }
    CComboBox Combo(int id) const { return Item(id); }

    // Shows the message, and answers false.
    bool Refuse(const wchar_t* text) const;

    void ShowNumber(int editId, int upDownId, NumberRange range, int32_t value) const;

    // Each page has one colour picker, whose automatic entry stands for a colour.
    void AttachColorPicker(COLORREF colour, COLORREF automatic);
    COLORREF PickedColor() const { return m_colorPicker.Rgb(); }

    // Two lengths that share a list of units.
    class CLengthPair
    {
    public:
        CNumEdit first;
        CNumEdit second;

        void AttachUnits(CComboBox list, const CUiLanguage* language);
        void Show(NumberRange range, int32_t firstValue, int32_t secondValue, MeasureUnit unit);
        MeasureUnit Unit() const { return static_cast<MeasureUnit>(m_units.SelectionOrFirst()); }

        // True when the message reports a change of a length or of the unit, which the edits then follow.
        bool OnChange(const Message& message);

    private:
        CComboBox m_units = CWindow();
    };

private:
    bool IsButtonClick(const Message& message) const;
    void LoadPlacement();
    uint32_t CheckedOfThree(int firstId) const;
    void CheckOfThree(int firstId, uint32_t index) const;

    std::span<const WatermarkCheckBox> m_checkBoxes;
    WatermarkPageSite m_site;
    CLengthPair m_offsets;
    CColorButton m_colorPicker;
};
