// Paints the grid's background, its rows with their cells, and the rubber band, limited to the clip box.
#pragma once

#include "ui/grid/grid_scene.h"

void PaintBackground(HDC dc, const GridScene& scene);

// Rows from `firstRow` on, the first with its top at `top`, until the clip box or the rows end.
void PaintRows(HDC dc, const GridScene& scene, int firstRow, int top, const CustomCellPainter& paintCustomCell);

// The band is in the coordinates of the content: those of the client area plus the scroll positions.
void PaintRubberBand(HDC dc, const GridScene& scene, const RECT& band);
