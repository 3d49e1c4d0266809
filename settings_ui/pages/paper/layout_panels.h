// The three panels of the Paper page, of which it shows the one for the chosen layout.
#pragma once

#include "settings_ui/page/themed_panel.h"
#include "settings_ui/previews/paper_preview.h"
#include "ui/drawing/resource_image.h"

class CLayoutPanel : public CThemedPanel
{
public:
    CLayoutPanel(CSettingsPage& page, CPaperPreview& preview, int templateId, Bindings bindings = {})
        : CThemedPanel(page, templateId, bindings), m_preview(preview)
    {
    }

protected:
    PaperLayout Layout() const { return ReadPaperLayout(Settings(), Page().Object().devmode); }
    FixedPointScale UnitScale() const { return GetMeasureUnitFactors(Page().Object().devmode.privatePart.units); }
    void UpdatePreview() const { m_preview.Update(Layout()); }

private:
    CPaperPreview& m_preview;
};

// Places one page on the sheet. Its width, height and scale are three views of one setting.
class CNormalLayoutPanel : public CLayoutPanel
{
public:
    CNormalLayoutPanel(CSettingsPage& page, CPaperPreview& preview);

    void Load() override;
    void UpdateEnableState() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void OnBoundControlChanged(int controlId) override;
    void OnNumberChanged(int controlId);
    RECT ChainColumn() const;
    void PaintChain(HDC dc) const;

    CNumEdit m_left;
    CNumEdit m_top;
    CNumEdit m_width;
    CNumEdit m_height;
    CNumEdit m_scale;
    OwnedPage m_chain;
};

// Puts several pages on one sheet.
class CNupLayoutPanel : public CLayoutPanel
{
public:
    CNupLayoutPanel(CSettingsPage& page, CPaperPreview& preview);

    void Load() override;
    void OnLanguageChanged() override;
    void Enable(bool enable) override;
    void UpdateEnableState() override { Enable(true); }

private:
    void OnBoundControlChanged(int controlId) override;
    void FillOrderList();
};

// Arranges pages for folding.
class CBookletLayoutPanel : public CLayoutPanel
{
public:
    CBookletLayoutPanel(CSettingsPage& page, CPaperPreview& preview);

    void Load() override;
    void Save() override;
    void Enable(bool enable) override;
    void UpdateEnableState() override { Enable(true); }

    void UpdateUnit();

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;

    CNumEdit m_gutter;
};
