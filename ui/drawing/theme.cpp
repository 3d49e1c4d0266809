#include "ui/drawing/theme.h"

#include "foundation/windows/modules.h"

#include <atomic>

namespace
{

// Never freed: the library's shut-down runs under the loader lock. Threads that race here store the same values.
HMODULE ThemeLibrary()
{
    static std::atomic<HMODULE> library;
    static std::atomic<bool> tried;
    if (!tried)
    {
        library = LoadLibraryFromModuleDir(L"UxTheme.dll", ThisModule()).Release();
        tried = true;
    }
    return library;
}

// One instance, and so one stored address, for each `Site`.
template <typename Function, typename Site, typename... Args>
auto CallOr(std::invoke_result_t<Function*, Args...> fallback, const char* name, Site, Args... args)
{
    static std::atomic<Function*> function;
    static std::atomic<bool> resolved;
    if (!resolved)
    {
        function = FindExport<Function>(ThemeLibrary(), name);
        resolved = true;
    }
    return function ? function.load()(args...) : fallback;
}

} // namespace

#define CALL_UXTHEME(fallback, function, ...)                                                                          \
    CallOr<decltype(::function)>(fallback, #function, [] {} __VA_OPT__(, ) __VA_ARGS__)

bool CTheme::IsAvailable()
{
    return ThemeLibrary() != nullptr;
}

bool CTheme::IsThemeActive()
{
    return CALL_UXTHEME(FALSE, IsThemeActive);
}

bool CTheme::IsAppThemed()
{
    return CALL_UXTHEME(FALSE, IsAppThemed);
}

HRESULT CTheme::EnableDialogTexture(HWND window, DWORD flags)
{
    return CALL_UXTHEME(E_FAIL, EnableThemeDialogTexture, window, flags);
}

HRESULT CTheme::DrawParentBackground(HWND window, HDC dc, const RECT* rect)
{
    return CALL_UXTHEME(E_FAIL, DrawThemeParentBackground, window, dc, const_cast<RECT*>(rect));
}

bool CTheme::Open(HWND window, const wchar_t* classList)
{
    Close();
    m_theme = CALL_UXTHEME(nullptr, OpenThemeData, window, classList);
    return !IsNull();
}

void CTheme::Close()
{
    if (const HTHEME theme = std::exchange(m_theme, nullptr))
        CALL_UXTHEME(E_FAIL, CloseThemeData, theme);
}

bool CTheme::Prepare(HWND window, const wchar_t* classList)
{
    return IsThemeActive() && IsAppThemed() && (!IsNull() || Open(window, classList));
}

HRESULT CTheme::DrawBackground(HDC dc, int part, int state, const RECT& rect, const RECT* clip) const
{
    return CALL_UXTHEME(E_FAIL, DrawThemeBackground, m_theme, dc, part, state, &rect, clip);
}

HRESULT CTheme::DrawText(HDC dc, int part, int state, std::wstring_view text, DWORD flags, DWORD flags2,
                         const RECT& rect) const
{
    return CALL_UXTHEME(E_FAIL, DrawThemeText, m_theme, dc, part, state, text.data(), static_cast<int>(text.size()),
                        flags, flags2, &rect);
}

HRESULT CTheme::DrawEdge(HDC dc, int part, int state, const RECT& rect, UINT edge, UINT flags, RECT* content) const
{
    return CALL_UXTHEME(E_FAIL, DrawThemeEdge, m_theme, dc, part, state, &rect, edge, flags, content);
}

HRESULT CTheme::GetBackgroundContentRect(HDC dc, int part, int state, const RECT& bounds, RECT& content) const
{
    return CALL_UXTHEME(E_FAIL, GetThemeBackgroundContentRect, m_theme, dc, part, state, &bounds, &content);
}

HRESULT CTheme::GetMargins(HDC dc, int part, int state, int property, const RECT* rect, MARGINS& margins) const
{
    return CALL_UXTHEME(E_FAIL, GetThemeMargins, m_theme, dc, part, state, property, const_cast<RECT*>(rect), &margins);
}

bool CTheme::IsBackgroundPartiallyTransparent(int part, int state) const
{
    return CALL_UXTHEME(FALSE, IsThemeBackgroundPartiallyTransparent, m_theme, part, state);
}

int CTheme::GetSysSize(int sizeId) const
{
    return CALL_UXTHEME(0, GetThemeSysSize, m_theme, sizeId);
}
