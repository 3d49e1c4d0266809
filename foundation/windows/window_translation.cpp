#include "foundation/windows/window_translation.h"

#include "foundation/text/ascii.h"

namespace
{

bool IsPasswordField(HWND window)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return EqualsIgnoringCase(className, L"Edit") && (GetWindowLongW(window, GWL_STYLE) & ES_PASSWORD);
}

CStrBufW WindowText(HWND window)
{
    CStrBufW text;
    if (Succeeded(text.Reserve(GetWindowTextLengthW(window))))
        text.SetLength(GetWindowTextW(window, text.Data(), text.Capacity()));
    return text;
}

CStrBufW MenuItemText(HMENU menu, int position)
{
    CStrBufW text;
    if (Succeeded(text.Reserve(GetMenuStringW(menu, position, nullptr, 0, MF_BYPOSITION))))
        text.SetLength(GetMenuStringW(menu, position, text.Data(), text.Capacity(), MF_BYPOSITION));
    return text;
}

} // namespace

bool Lang_TranslateWindow(const CLangManager& manager, HWND window, bool withChildren)
{
    if (!IsWindow(window))
        return false;
    for (HWND child = withChildren ? GetWindow(window, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT))
        Lang_TranslateWindow(manager, child, true);
    if (IsPasswordField(window))
        return true;

    const CStrBufW text = WindowText(window);
    if (const wchar_t* translation = manager.Lang_GetString(text.Text()); translation != text.Text())
        SetWindowTextW(window, translation);
    return true;
}

void Lang_TranslateMenu(const CLangManager& manager, HMENU menu)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
    {
        const CStrBufW text = MenuItemText(menu, position);
        if (const wchar_t* translation = manager.Lang_GetString(text.Text()); translation != text.Text())
        {
            const MENUITEMINFOW item{
                .cbSize = sizeof(item), .fMask = MIIM_STRING, .dwTypeData = const_cast<wchar_t*>(translation)};
            SetMenuItemInfoW(menu, position, TRUE, &item);
        }
        if (const HMENU submenu = GetSubMenu(menu, position))
            Lang_TranslateMenu(manager, submenu);
    }
}
