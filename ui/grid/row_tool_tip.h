// A tooltip with one tool, which follows the row under the mouse.
#pragma once

#include "ui/window/window_impl.h"

class RowToolTip : public CWindowImpl
{
public:
    bool Create(HWND owner);

    // The area is in the owner's client coordinates. An empty text removes the tool.
    void SetTool(const RECT& area, std::wstring_view text);
    void RemoveTool() { SetTool({}, {}); }

    // The owner passes on its mouse messages.
    void Relay(const Message& message) const;

private:
    HWND m_owner = nullptr;
    RECT m_area = {};
    CStrBufW m_text;
};
