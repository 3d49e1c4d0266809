// A picture that holds icons of one size side by side, numbered row by row.
#pragma once

#include "ui/drawing/resource_image.h"

class CImageStrip
{
public:
    // Drops the old picture in any case. False for an empty cell size and for a resource that is missing or damaged.
    bool LoadFromResource(HMODULE module, int id, const wchar_t* type, SIZE cellSize);
    bool LoadPng(int id, SIZE cellSize) { return LoadFromResource(ThisModule(), id, kPngResourceType, cellSize); }
    void Reset();

    SIZE CellSize() const { return m_cellSize; }
    int CellCount() const { return m_columns * m_rows; }

    // Draws nothing for an index that has no cell.
    void DrawCell(int index, HDC dc, int x, int y, uint8_t opacity = kOpaque) const;

private:
    OwnedPage m_page;
    SIZE m_cellSize = {};
    int m_columns = 0;
    int m_rows = 0;
};
