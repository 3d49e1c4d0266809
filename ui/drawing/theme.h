// Visual styles. Windows 2000 has no UxTheme.dll, so it is loaded on first need; where it or a function of it is
// missing, every operation answers as if no theme were active, and the caller draws in the classic look.
#pragma once

#include "foundation/windows/win32.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <string_view>

class CTheme
{
public:
    CTheme() = default;
    CTheme(const CTheme&) = delete;
    CTheme& operator=(const CTheme&) = delete;
    ~CTheme() { Close(); }

    static bool IsAvailable();
    static bool IsThemeActive();
    static bool IsAppThemed();
    static HRESULT EnableDialogTexture(HWND window, DWORD flags);
    static HRESULT DrawParentBackground(HWND window, HDC dc, const RECT* rect = nullptr);

    // Closes the theme that was open.
    bool Open(HWND window, const wchar_t* classList);
    void Close();

    // The one question to ask before drawing: opens the theme if need be, and says whether to draw with it.
    bool Prepare(HWND window, const wchar_t* classList);

    HTHEME GetHandle() const { return m_theme; }
    bool IsNull() const { return m_theme == nullptr; }

    HRESULT DrawBackground(HDC dc, int part, int state, const RECT& rect, const RECT* clip = nullptr) const;
    HRESULT DrawText(HDC dc, int part, int state, std::wstring_view text, DWORD flags, DWORD flags2,
                     const RECT& rect) const;
    HRESULT DrawEdge(HDC dc, int part, int state, const RECT& rect, UINT edge, UINT flags,
                     RECT* content = nullptr) const;
    HRESULT GetBackgroundContentRect(HDC dc, int part, int state, const RECT& bounds, RECT& content) const;
    HRESULT GetMargins(HDC dc, int part, int state, int property, const RECT* rect, MARGINS& margins) const;
    bool IsBackgroundPartiallyTransparent(int part, int state) const;
    int GetSysSize(int sizeId) const;

private:
    HTHEME m_theme = nullptr;
};
