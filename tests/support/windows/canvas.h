// Pixels to look at: what a painter draws into a bitmap, and what a window shows on the screen.
#pragma once

#include "foundation/windows/gdi.h"
#include "tests/support/test.h"
#include "ui/window/window.h"

#include <functional>
#include <span>
#include <string>

namespace test
{

class Canvas
{
public:
    Canvas(int width, int height, COLORREF background = RGB(255, 255, 255));

    // The whole window with its frame, once it has been painted. Nothing may cover it.
    static Canvas OfWindow(CWindow window);

    HDC Dc() const { return m_dc.Get(); }
    RECT Bounds() const { return {0, 0, m_size.cx, m_size.cy}; }
    COLORREF At(int x, int y) const;
    int Count(COLORREF colour) const;

    // The smallest rectangle around the pixels of that colour; empty without any.
    RECT BoundsOf(COLORREF colour) const;
    bool operator==(const Canvas& other) const;

    // Writes screenshots/<name>.png in the build folder.
    void Save(const std::string& name) const;

private:
    std::span<const uint32_t> Pixels() const;

    SIZE m_size;
    void* m_bits = nullptr;
    UniqueBitmap m_bitmap;
    UniqueDc m_dc;
};

inline void SaveScreenshot(CWindow window, const std::string& name)
{
    Canvas::OfWindow(window).Save(name);
}

// Runs `body` with visual styles and without. It gets "themed" or "classic", and makes its windows itself: in the
// second run they find no theme to open.
void ForEachLook(const std::function<void(const std::string& look)>& body);

// What this process holds now. Wine's GetGuiResources counts nothing, so these look the objects up themselves.
int CountGdiObjects();
int CountTopLevelWindows(); // of this thread

// Runs `operation` until the system's caches are filled, and fails the test when further runs leave GDI objects or
// top-level windows behind.
void CheckNoGuiLeaks(const std::function<void()>& operation);

} // namespace test

inline bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b);
}

inline bool operator==(const SIZE& a, const SIZE& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

template <>
struct doctest::StringMaker<RECT>
{
    static String convert(const RECT& rect);
};
