// The picture in the watermark dialog: an A4 page with the watermark as it will be placed.
#pragma once

#include "foundation/windows/gdi.h"
#include "settings_ui/previews/framed_preview.h"
#include "settings_ui/previews/watermark_overlay.h"

class CWatermarkPreview : public CFramedPreview
{
public:
    CWatermarkPreview();

    // The picture is kept until a text watermark is built.
    void LoadImageFile(const wchar_t* path) { m_thumbnail = LoadWatermarkThumbnail(path); }

    // Composes the watermark once, and asks for a repaint.
    void Build(const WatermarkRecord& record);

private:
    void PaintInside(HDC dc, const RECT& area, bool themed) const override;

    UniqueBitmap m_pattern;
    UniqueBrush m_patternBrush;
    WatermarkThumbnail m_thumbnail;
    OwnedPage m_overlay;
};
