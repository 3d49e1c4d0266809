#include "ui/drawing/shapes.h"

#include "ui/window/geometry.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{

using Triangle = std::array<POINT, 3>;

class [[nodiscard]] SolidPenAndBrush
{
public:
    SolidPenAndBrush(HDC dc, COLORREF outline, COLORREF fill)
        : m_pen(CreatePen(PS_SOLID, 1, outline)), m_brush(CreateSolidBrush(fill)), m_selectedPen(dc, m_pen.Get()),
          m_selectedBrush(dc, m_brush.Get())
    {
    }

private:
    UniquePen m_pen;
    UniqueBrush m_brush;
    ScopedSelect m_selectedPen;
    ScopedSelect m_selectedBrush;
};

std::optional<Triangle> ArrowCorners(const RECT& rect, ArrowDirection direction)
{
    const auto [left, top, right, bottom] = rect;
    const POINT middle = {(left + right) / 2, (top + bottom) / 2};
    switch (direction)
    {
    case ArrowDirection::Down:
        return Triangle{{{left, top}, {right, top}, {middle.x, bottom}}};
    case ArrowDirection::Up:
        return Triangle{{{left, bottom}, {right, bottom}, {middle.x, top}}};
    case ArrowDirection::Left:
        return Triangle{{{right, top}, {right, bottom}, {left, middle.y}}};
    case ArrowDirection::Right:
        return Triangle{{{left, top}, {left, bottom}, {right, middle.y}}};
    }
    return std::nullopt;
}

} // namespace

void DrawHorizontalGradient(HDC dc, const RECT& rect, COLORREF left, COLORREF right)
{
    const ScopedDcState state(dc);
    const int steps = std::max(WidthOf(rect), 1);
    for (int column = 0; column <= WidthOf(rect); ++column)
    {
        const auto blend = [&](int from, int to) { return (from * (steps - column) + to * column) / steps; };
        GdiFillSolidRect(dc, rect.left + column, rect.top, 1, HeightOf(rect),
                         RGB(blend(GetRValue(left), GetRValue(right)), blend(GetGValue(left), GetGValue(right)),
                             blend(GetBValue(left), GetBValue(right))));
    }
}

void DrawArrowTriangle(HDC dc, const RECT& rect, ArrowDirection direction, COLORREF colour)
{
    if (const auto corners = ArrowCorners(rect, direction))
    {
        const SolidPenAndBrush tools(dc, colour, colour);
        Polygon(dc, corners->data(), static_cast<int>(corners->size()));
    }
}

void DrawOutlinedRect(HDC dc, const RECT& rect, COLORREF outline, COLORREF fill)
{
    const SolidPenAndBrush tools(dc, outline, fill);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void DrawRoundedRect(HDC dc, const RECT& rect, int corner, COLORREF outline, COLORREF fill)
{
    const SolidPenAndBrush tools(dc, outline, fill);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

SIZE MeasureText(HDC dc, HFONT font, std::wstring_view text)
{
    const ScopedSelect selected(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

void DrawTransparentText(HDC dc, HFONT font, std::wstring_view text, RECT rect, COLORREF colour, UINT format)
{
    const ScopedDcState state(dc);
    const ScopedSelect selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
}
