/*
 * Lets tests check what was drawn and whether GUI objects were left behind. A Canvas keeps a
 * bitmap selected into its own DC; GDI draws through the DC while the queries read the same pixels
 * straight from memory, so pending drawing has to be flushed first. Colours cross between the
 * bitmap's byte order and COLORREF in one helper. The functions at the end run a test body with
 * and without themes, or repeatedly while counting objects.
 */
#include "tests/support/windows/canvas.h"

#include "foundation/scope_exit.h"
#include "tests/support/files.h"
#include "tests/support/windows/input.h"

#include <gdiplus.h>
#include <uxtheme.h>

#include <algorithm>

namespace test
{
namespace
{

// Leaves out the top byte of a pixel, which carries no colour and may differ between equal
// pictures.
constexpr uint32_t kColourBits = 0xFFFFFF;
constexpr CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// A pixel has blue where a COLORREF has red.
uint32_t SwapRedAndBlue(uint32_t colour)
{
    // The red pixel 0xFF0000 becomes the COLORREF 0x0000FF. RGB also clears the top byte, so
    // results compare directly with RGB values.
    return RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour));
}

// Switching themes off for the whole prefix would outlast a test that crashes.
LRESULT CALLBACK TakeThemeFromNewWindows(int code, WPARAM wParam, LPARAM lParam)
{
    // This kind of hook runs after the window procedure has handled the message, so the window has
    // already done its own WM_CREATE work. SetWindowTheme then sends it WM_THEMECHANGED.
    const auto& handled = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && handled.message == WM_CREATE)
        SetWindowTheme(handled.hwnd, L" ", L" ");
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// GDI handles can be asked for by their index alone.
int CountGdiObjects()
{
    int count = 0;
    // GetObjectType returns 0 for a value that is no valid handle, so the sum counts the indexes
    // in use.
    for (uintptr_t index = 1; index <= UINT16_MAX; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

int CountTopLevelWindows()
{
    int count = 0;
    // The walk passes the windows of all programs on the desktop, hidden ones included, hence the
    // test for the thread.
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
        count += GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
    return count;
}

Canvas::Canvas(int width, int height, COLORREF background) : m_size{width, height}, m_dc(CreateCompatibleDC(nullptr))
{
    // The negative height puts the top row first in memory, and 32 bits per pixel leave no padding
    // between rows. Indexing by y * width + x depends on both.
    const BITMAPINFO info = {{sizeof(BITMAPINFOHEADER), width, -height, 1, 32}};
    m_bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0));
    REQUIRE(m_bits);
    // The bitmap stays selected for the life of the canvas. m_dc is declared after m_bitmap and so
    // is destroyed first, which lets the bitmap be deleted.
    SelectObject(Dc(), m_bitmap.Get());
    const ScopedDcState state(Dc());
    GdiFillSolidRectR2(Dc(), Bounds(), background);
}

Canvas Canvas::OfWindow(CWindow window)
{
    // Handles waiting paint messages, so that the window has drawn itself before it is copied.
    PumpMessages();
    const RECT place = window.ScreenRect();
    Canvas canvas(WidthOf(place), HeightOf(place));

    // The screen may lag behind, so the pixels come from the top-level window.
    const CWindow root = GetAncestor(window, GA_ROOT);
    // The DC starts at the corner of the top-level window's frame, so screen positions are made
    // relative to it. With the root at (100, 50) and the window at (130, 90), copying starts at
    // (30, 40).
    const RECT origin = root.ScreenRect();
    const HDC source = GetDCEx(root, nullptr, DCX_WINDOW | DCX_CACHE);
    BitBlt(canvas.Dc(), 0, 0, WidthOf(place), HeightOf(place), source, place.left - origin.left, place.top - origin.top,
           SRCCOPY);
    ReleaseDC(root, source);
    return canvas;
}

std::span<const uint32_t> Canvas::Pixels() const
{
    // GDI may batch its calls; without the flush the memory could still show older pixels.
    GdiFlush();
    return {static_cast<const uint32_t*>(m_bits), static_cast<size_t>(m_size.cx * m_size.cy)};
}

COLORREF Canvas::At(int x, int y) const
{
    // CLR_INVALID has its top byte set, so it equals no RGB colour and a point outside cannot
    // match by accident.
    return Contains(Bounds(), {x, y}) ? SwapRedAndBlue(Pixels()[y * m_size.cx + x]) : CLR_INVALID;
}

int Canvas::Count(COLORREF colour) const
{
    return static_cast<int>(std::ranges::count(Pixels(), colour, SwapRedAndBlue));
}

RECT Canvas::BoundsOf(COLORREF colour) const
{
    RECT bounds = {};
    int index = 0;
    for (const uint32_t pixel : Pixels())
    {
        // In a canvas 10 pixels wide, index 23 is the pixel at (3, 2). UnionRect ignores an empty
        // rectangle, so the first match replaces the initial one and does not stretch it from the
        // origin.
        const RECT place = RectAt(index % m_size.cx, index / m_size.cx, 1, 1);
        if (SwapRedAndBlue(pixel) == colour)
            UnionRect(&bounds, &bounds, &place);
        ++index;
    }
    return bounds;
}

bool Canvas::operator==(const Canvas& other) const
{
    const auto sameColour = [](uint32_t a, uint32_t b) { return ((a ^ b) & kColourBits) == 0; };
    // The sizes are compared as well, because a 2 x 8 and a 4 x 4 canvas have equally many pixels.
    return m_size == other.m_size && std::ranges::equal(Pixels(), other.Pixels(), sameColour);
}

void Canvas::Save(const std::string& name) const
{
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    REQUIRE(Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok);
    // Declared before the bitmap, so GDI+ shuts down only after the Gdiplus::Bitmap is gone, even
    // when a check throws.
    const ScopeExit shutDown([token] { Gdiplus::GdiplusShutdown(token); });

    GdiFlush();
    const std::wstring folder = BuiltPath("screenshots");
    // The result is ignored because the folder may exist already; if it cannot be made, the check
    // on saving fails.
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L'\\' + std::wstring(name.begin(), name.end()) + L".png";
    // The Gdiplus::Bitmap uses the canvas's memory without copying it.
    Gdiplus::Bitmap bitmap(m_size.cx, m_size.cy, m_size.cx * sizeof(uint32_t), PixelFormat32bppRGB,
                           static_cast<BYTE*>(m_bits));
    CHECK(bitmap.Save(path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok);
}

void ForEachLook(const std::function<void(const std::string& look)>& body)
{
    // Without an active theme both runs would look the same and the first would prove nothing.
    REQUIRE(IsThemeActive());
    {
        INFO("themed");
        body("themed");
    }
    INFO("classic");
    // The hook covers this thread only and is removed when the function is left, also by an
    // exception from `body`.
    const UniqueResource<HHOOK, UnhookWindowsHookEx> hook(
        SetWindowsHookExW(WH_CALLWNDPROCRET, TakeThemeFromNewWindows, nullptr, GetCurrentThreadId()));
    body("classic");
}

void CheckNoGuiLeaks(const std::function<void()>& operation)
{
    // The first pair of runs fills the caches, the second is compared with it. If each run leaks
    // one object, a count of 100 becomes 102 and the check fails.
    const auto countAfterTwoRuns = [&] {
        operation();
        operation();
        PumpMessages();
        return std::pair(CountGdiObjects(), CountTopLevelWindows());
    };
    const auto [gdiObjectsBefore, windowsBefore] = countAfterTwoRuns();
    const auto [gdiObjects, windows] = countAfterTwoRuns();
    // A count of zero would mean that the counting does not work, and then the next check would
    // pass for nothing.
    REQUIRE(gdiObjectsBefore > 0);
    CHECK(gdiObjects <= gdiObjectsBefore);
    CHECK(windows <= windowsBefore);
}

} // namespace test

doctest::String doctest::StringMaker<RECT>::convert(const RECT& rect)
{
    return FormatText("(%ld, %ld, %ld, %ld)", rect.left, rect.top, rect.right, rect.bottom).Text();
}
