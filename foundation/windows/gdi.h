// Owners for GDI objects and for the state of a device context, and the simplest fills and frames.
#pragma once

#include "foundation/windows/handles.h"

using UniqueBitmap = UniqueResource<HBITMAP, DeleteObject>;
using UniqueBrush = UniqueResource<HBRUSH, DeleteObject>;
using UniqueFont = UniqueResource<HFONT, DeleteObject>;
using UniquePalette = UniqueResource<HPALETTE, DeleteObject>;
using UniquePen = UniqueResource<HPEN, DeleteObject>;
using UniqueRegion = UniqueResource<HRGN, DeleteObject>;
using UniqueDc = UniqueResource<HDC, DeleteDC>;

// A device context that a window lends, or the screen when there is no window; the destructor gives it back.
template <auto Borrow>
class BorrowedDc
{
public:
    explicit BorrowedDc(HWND window = nullptr) : m_window(window), m_dc(Borrow(window)) {}
    BorrowedDc(const BorrowedDc&) = delete;
    BorrowedDc& operator=(const BorrowedDc&) = delete;
    ~BorrowedDc() { ReleaseDC(m_window, m_dc); }

    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// Of the client area.
using ClientDc = BorrowedDc<GetDC>;

// Of the whole window, frame and caption included, as non-client painting needs.
using WindowDc = BorrowedDc<GetWindowDC>;

// Declare it after the owner of the object, so that the object is deselected before it is deleted.
class [[nodiscard]] ScopedSelect
{
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

    ~ScopedSelect()
    {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Restores colours, modes, clipping and selections.
class [[nodiscard]] ScopedDcState
{
public:
    explicit ScopedDcState(HDC dc) : m_dc(dc), m_state(SaveDC(dc)) {}
    ScopedDcState(const ScopedDcState&) = delete;
    ScopedDcState& operator=(const ScopedDcState&) = delete;
    ~ScopedDcState() { RestoreDC(m_dc, m_state); }

private:
    HDC m_dc;
    int m_state;
};

// These need no brush, and leave the background colour of the device context changed.
void GdiFillSolidRect(HDC dc, int x, int y, int width, int height, COLORREF colour);
void GdiFillSolidRectR2(HDC dc, const RECT& rect, COLORREF colour);

// A one-pixel frame. The bottom-right colour takes the top-right and bottom-left corners.
void GdiDraw3dRect(HDC dc, int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
void GdiDraw3dRectR(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
