#include "ui/grid/row_tool_tip.h"

#include "ui/helpers/mouse.h"

namespace
{

constexpr UINT_PTR kToolId = 1000;
constexpr int kMaxTipWidth = 32767; // any limit makes the tooltip honour line breaks
constexpr size_t kMaxTextLength = 32767;

} // namespace

bool RowToolTip::Create(HWND owner)
{
    const CWindow window =
        CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, owner, nullptr, ThisModule(), nullptr);

    // Subclassing tells us when the system destroys it along with the top-level window.
    if (!SubclassWindow(window))
    {
        window.Destroy();
        return false;
    }
    m_owner = owner;
    m_text.Free();
    Send(TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    return true;
}

void RowToolTip::SetTool(const RECT& area, std::wstring_view text)
{
    text = text.substr(0, kMaxTextLength);
    if (text == m_text.View() && EqualRect(&area, &m_area))
        return;
    m_area = area;
    m_text = CStrBufW(text);

    TTTOOLINFOW tool = {
        .cbSize = TTTOOLINFOW_V2_SIZE, .hwnd = m_owner, .uId = kToolId, .rect = area, .lpszText = m_text.Data()};
    Send(TTM_ACTIVATE, !m_text.IsEmpty());
    Send(TTM_DELTOOLW, 0, &tool);
    if (!m_text.IsEmpty())
        Send(TTM_ADDTOOLW, 0, &tool);
}

void RowToolTip::Relay(const Message& message) const
{
    const auto time = static_cast<DWORD>(GetMessageTime());
    MSG relayed = {message.window, message.id, message.wParam, message.lParam, time, MessagePosition()};
    if (Handle())
        Send(TTM_RELAYEVENT, 0, &relayed);
}
