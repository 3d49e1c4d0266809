// Shows the wait cursor for as long as it lives.
#pragma once

#include "foundation/windows/win32.h"

#include <utility>

class [[nodiscard]] CWaitCursor
{
public:
    CWaitCursor() : m_previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { Restore(); }

    void Restore()
    {
        if (std::exchange(m_shown, false))
            SetCursor(m_previous);
    }

private:
    HCURSOR m_previous;
    bool m_shown = true;
};
