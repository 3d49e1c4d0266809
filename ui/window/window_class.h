// The window classes that the library registers on its own module, and unregisters when it is unloaded.
#pragma once

#include "foundation/windows/win32.h"

inline constexpr int kNoBackground = -1;
inline constexpr WORD kArrowCursor = 32512; // IDC_ARROW, which is no constant expression

struct WindowClass
{
    const wchar_t* name = nullptr;
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    int background = COLOR_WINDOW; // a system colour's index, or kNoBackground
    WORD cursor = kArrowCursor;

    // A system class such as "EDIT" to superclass. Style, background and cursor are then that class's.
    const wchar_t* baseClass = nullptr;
};

// Registers the class unless that was done before; 0 on failure.
ATOM RegisterLibraryClass(const WindowClass& windowClass, WNDPROC procedure);

// What a window of a registered class does by default: the procedure of its base class, or DefWindowProcW.
WNDPROC DefaultProcedureOf(ATOM windowClass);

void UnregisterLibraryClasses();
