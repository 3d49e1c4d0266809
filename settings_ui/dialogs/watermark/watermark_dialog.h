// "Add/Edit Watermark": edits a copy of one record, with a page for its type and a live preview.
#pragma once

#include "settings_ui/dialogs/settings_dialog.h"
#include "settings_ui/dialogs/watermark/watermark_pages.h"
#include "settings_ui/pages/watermarks/watermark_list.h"

class CWatermarkDialog : public CSettingsDialog
{
public:
    static constexpr int kNewRecord = -1;

    // The name has to differ from those of the list's other records.
    CWatermarkDialog(const WatermarkList& records, int editIndex, const CUiLanguage* language);

    const WatermarkRecord& Record() const { return m_record; }

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    bool OnOk() override;

    CWatermarkPropsPage& CurrentPage();
    void ShowCurrentPage();
    void OnTypeChanged();

    // What is wrong with the record's name, or null.
    const wchar_t* NameProblem() const;

    const WatermarkList& m_records;
    int m_editIndex;
    WatermarkRecord m_record;
    CWatermarkPreview m_preview;
    CTextWatermarkPage m_textPage{{m_record, m_preview, Language()}};
    CImageWatermarkPage m_imagePage{{m_record, m_preview, Language()}};
};
