// An example link, drawn with the border that links get in the PDF.
#pragma once

#include "ui/controls/hyper_link.h"

// With None no line is drawn, and style, width and colour then have no visible effect.
enum class LinkBorderType : int32_t
{
    None,
    Underline,
    Rectangle,
};

// A value outside these draws as Solid.
enum class LinkBorderStyle : int32_t
{
    Solid,
    Dashed,
    Dotted,
};

// The setters take effect at the next paint. Attach comes first, as it makes the font that
// measuring and drawing use.
class CLinkStylePreview : public CHyperLink
{
public:
    bool Attach(CWindow window);

    void SetBorderType(LinkBorderType type) { Change(m_type, type); }
    void SetBorderStyle(LinkBorderStyle style) { Change(m_style, style); }
    void SetBorderWidth(int tenthsOfPoint) { Change(m_width, tenthsOfPoint); }
    void SetColor(COLORREF colour) { Change(m_colour, colour); }

    bool UpdateLinkRect() override;

protected:
    void Paint(HDC dc) override;

private:
    template <typename T>
    void Change(T& member, T value)
    {
        member = value;
        Invalidate();
    }

    RECT TextRect(HDC dc) const;
    UniquePen CreateBorderPen() const;
    void DrawBorder(HDC dc, const RECT& text) const;

    UniqueFont m_previewFont; // not underlined, unlike that of other links
    COLORREF m_colour = RGB(255, 0, 0);
    LinkBorderType m_type = LinkBorderType::None;
    LinkBorderStyle m_style = LinkBorderStyle::Solid;
    // In tenths of a point: 10 is one point, drawn as one pixel.
    int m_width = 10;
};
