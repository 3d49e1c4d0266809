// What the grid's painters read: the model, how the grid is to look, where it is scrolled to, and the states that the
// mouse and the editors set. The window makes one for each painting.
#pragma once

#include "ui/grid/grid_layout.h"
#include "ui/grid/grid_options.h"
#include "ui/grid/grid_visuals.h"

#include <functional>

struct GridScene
{
    const GridModel& model;
    const GridOptions& options;
    const GridVisuals& visuals;
    GridView view;
    GridPosition hotCell;
    int hotHeaderColumn = kNoColumn;
    int pressedHeaderColumn = kNoColumn;
    bool editing = false;
    bool focused = false; // holds the keyboard focus

    bool IsThemed() const { return options.themed && !visuals.headerTheme.IsNull(); }

    // An open editor keeps the grid's selection in the colours of the focus.
    bool LooksFocused() const { return editing || focused; }
};

// Paints a cell of the kind LCK_CUSTOM: device context, row, display column and the cell's rectangle.
using CustomCellPainter = std::function<void(HDC, int, int, const RECT&)>;
