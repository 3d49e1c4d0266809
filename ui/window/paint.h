// The device contexts that windows paint into.
#pragma once

#include "foundation/windows/gdi.h"
#include "ui/window/message.h"

// For WM_PAINT and WM_PRINTCLIENT alike: the device context that came with the message, or else that of BeginPaint.
class PaintDc
{
public:
    explicit PaintDc(const Message& message);
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc();

    HDC Get() const { return m_dc; }

private:
    HWND m_paintedWindow = nullptr;
    PAINTSTRUCT m_paint = {};
    HDC m_dc;
};

// Paints without flicker: starts as a copy of a rectangle of the target, is drawn on in the target's coordinates, and
// is copied back at its end. When GDI has no memory for it, drawing goes straight to the target.
class CMemoryPaintDC
{
public:
    // No rectangle means the target's clip box.
    explicit CMemoryPaintDC(HDC target, const RECT* rect = nullptr);
    CMemoryPaintDC(const CMemoryPaintDC&) = delete;
    CMemoryPaintDC& operator=(const CMemoryPaintDC&) = delete;
    ~CMemoryPaintDC();

    HDC Get() const { return m_dc ? m_dc.Get() : m_target; }

private:
    HDC m_target;
    RECT m_rect = {};
    UniqueBitmap m_bitmap; // outlives the device context that it is selected into
    UniqueDc m_dc;
};
