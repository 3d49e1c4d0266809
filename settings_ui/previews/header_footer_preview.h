// The top or the bottom strip of a sheet, with a header or a footer at the true scale of the paper.
#pragma once

#include "settings_ui/pages/headers_footers/header_footer_set.h"
#include "settings_ui/previews/framed_preview.h"

class CHeaderFooterPreview : public CFramedPreview
{
public:
    explicit CHeaderFooterPreview(PageEdge edge) : m_edge(edge) {}

    // The width is in tenths of a millimetre; none means A4.
    void Update(const HeaderFooterSet& items, const MacroValues& macroContext, int pageWidth);

private:
    static constexpr int kDefaultPageWidth = 2100;

    void PaintInside(HDC dc, const RECT& area, bool themed) const override;
    void PaintSections(HDC dc, const RECT& textArea) const;

    PageEdge m_edge;
    HeaderFooterSet m_items; // with their macros expanded
    int m_pageWidth = kDefaultPageWidth;
};
