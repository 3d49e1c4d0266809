#include "ui/window/window_class.h"

#include "foundation/system/critical_section.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{

struct Registration
{
    ATOM atom;
    WNDPROC defaultProcedure;
};

constexpr size_t kMaxClasses = 32;

CCriticalSection g_lock;
std::array<Registration, kMaxClasses> g_classes;

// Atom 0 finds a free entry.
Registration* FindRegistration(ATOM atom)
{
    const auto found = std::ranges::find(g_classes, atom, &Registration::atom);
    return found == g_classes.end() ? nullptr : &*found;
}

ATOM LookUpClass(HINSTANCE module, const wchar_t* name, WNDCLASSEXW& info)
{
    info.cbSize = sizeof info;
    return static_cast<ATOM>(GetClassInfoExW(module, name, &info));
}

bool Describe(const WindowClass& windowClass, WNDCLASSEXW& info)
{
    if (windowClass.baseClass)
        return LookUpClass(nullptr, windowClass.baseClass, info) != 0;
    info.cbSize = sizeof info;
    info.style = windowClass.style;
    info.lpfnWndProc = DefWindowProcW;
    info.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(windowClass.cursor));
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(windowClass.background + 1));
    return true;
}

} // namespace

ATOM RegisterLibraryClass(const WindowClass& windowClass, WNDPROC procedure)
{
    const ScopedLock lock(g_lock);

    // The host may have a global class of the same name, which ours then hides from our own windows.
    WNDCLASSEXW existing = {};
    const ATOM known = LookUpClass(ThisModule(), windowClass.name, existing);
    if (known && FindRegistration(known))
        return known;

    Registration* const entry = FindRegistration(0);
    WNDCLASSEXW info = {};
    if (!entry || !Describe(windowClass, info))
        return 0;
    entry->defaultProcedure = std::exchange(info.lpfnWndProc, procedure);
    info.style &= ~CS_GLOBALCLASS;
    info.hInstance = ThisModule();
    info.lpszClassName = windowClass.name;
    entry->atom = RegisterClassExW(&info);

    // A window that outlived an earlier loading of the library at this address has kept its class alive.
    if (!entry->atom && GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
        entry->atom = known;
    return entry->atom;
}

WNDPROC DefaultProcedureOf(ATOM windowClass)
{
    const ScopedLock lock(g_lock);
    const Registration* const entry = windowClass ? FindRegistration(windowClass) : nullptr;
    return entry ? entry->defaultProcedure : DefWindowProcW;
}

void UnregisterLibraryClasses()
{
    const ScopedLock lock(g_lock);
    for (Registration& entry : g_classes)
    {
        if (const ATOM atom = std::exchange(entry.atom, 0))
            UnregisterClassW(MAKEINTRESOURCEW(atom), ThisModule());
    }
}
