// Paints the grid's header strip and the picture of a header item that is being dragged.
#pragma once

#include "ui/grid/grid_scene.h"

void PaintHeader(HDC dc, const GridScene& scene);

// The column's item as pressed, filling `rect`, without a sort indicator.
void PaintDraggedHeaderItem(HDC dc, const GridScene& scene, int column, const RECT& rect);
