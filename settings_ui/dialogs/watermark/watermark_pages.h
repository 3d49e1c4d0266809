// The two pages of the watermark dialog, one for each WatermarkType.
#pragma once

#include "settings_ui/dialogs/watermark/watermark_props_page.h"

class CTextWatermarkPage : public CWatermarkPropsPage
{
public:
    explicit CTextWatermarkPage(const WatermarkPageSite& site);

    void SaveToRecord() override;
    // Writes the controls to the record before checking it, so the record may change even when the
    // answer is false.
    bool Validate() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void UpdateControls() override;

    void FillFontList() const;
};

class CImageWatermarkPage : public CWatermarkPropsPage
{
public:
    explicit CImageWatermarkPage(const WatermarkPageSite& site);

    void SaveToRecord() override;
    bool Validate() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void UpdateControls() override;

    // An empty path, as after a cancelled choice, leaves the record and the preview alone.
    void Browse();

    // Width and height, whose controls are disabled while the record's fit is set.
    CLengthPair m_size;
};
