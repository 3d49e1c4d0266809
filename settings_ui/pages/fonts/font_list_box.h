// An owner-drawn list box that shows the fonts it holds, each with the icon of its kind.
#pragma once

#include "ui/drawing/image_strip.h"
#include "ui/helpers/font_list.h"
#include "ui/window/window.h"

class CFontListBox : public CWindow
{
public:
    static constexpr SIZE kIconSize = {16, 16};

    void Attach(CWindow listBox);

    // Refill shows what was changed here.
    FontList& Fonts() { return m_fonts; }
    void Refill() const;

    // False when nothing was moved.
    bool MoveSelectionTo(CFontListBox& target);

    // The cells of `icons` are numbered as FontKind is.
    void DrawItem(const DRAWITEMSTRUCT& item, const CImageStrip& icons) const;

private:
    FontList m_fonts;
};
