// What mouse and keys do to the page of the normal layout in the paper preview.
#pragma once

#include "settings_ui/previews/paper_layout.h"

enum class PageGrip
{
    None,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Inside,
};

inline bool IsPageAdjustable(const PaperLayout& layout)
{
    return layout.type == LayoutType::Normal && !layout.fit;
}

PageGrip HitTest(const PaperLayout& layout, const RECT& client, POINT point);

// As things stood when the button was pressed.
struct PageDrag
{
    PageGrip grip = PageGrip::None;
    POINT pressedAt = {};
    PagePlacement start;
};

PagePlacement DragPage(const PaperLayout& layout, const RECT& client, const PageDrag& drag, POINT pointer);

// The arrows move the page, and with Shift scale it. None for a key that does nothing.
std::optional<PagePlacement> NudgePage(const PaperLayout& layout, WPARAM key, bool shift);
