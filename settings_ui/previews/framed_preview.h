// The base of previews that take over a static control and draw inside a frame like that of an edit field.
#pragma once

#include "ui/drawing/theme.h"
#include "ui/window/window_impl.h"

class CFramedPreview : public CWindowImpl
{
protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

    // Paints off screen. With visual styles the area has an edit field's background already; without, it has none.
    virtual void PaintInside(HDC dc, const RECT& area, bool themed) const = 0;

    RECT InsideFrame() const { return Shrunk(ClientRect(), 1); }

private:
    void Paint(HDC target);

    CTheme m_theme;
};

// Previews of text map the paper to tenths of a point, which is 1/720 inch.
inline int TenthsOfPoint(int tenthsOfMillimetre)
{
    constexpr int kTenthsOfPointPerInch = 720;
    constexpr int kTenthsOfMillimetrePerInch = 254;
    return MulDiv(tenthsOfMillimetre, kTenthsOfPointPerInch, kTenthsOfMillimetrePerInch);
}

// Shows a paper of that size, in logical units, in the rectangle.
void MapPaperTo(HDC dc, SIZE paper, const RECT& pixels);
