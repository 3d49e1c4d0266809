#include "tests/support/windows/input.h"

#include "tests/support/test.h"

namespace test
{
namespace
{

constexpr DWORD kPollMs = 10;

// A window that never validates itself would otherwise keep the loop going for ever.
constexpr int kMaxMessagesAtOnce = 20000;

// A timer whose work takes longer than its period is always due, so a queue with timers need never be empty.
constexpr UINT kAllButTimers = (QS_ALLINPUT & ~QS_TIMER) << 16;

void Deliver(MSG& message)
{
    const CWindow root = GetAncestor(message.hwnd, GA_ROOT);
    const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    if (isKey && root.IsOfClass(L"#32770") && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void SendMouse(DWORD flags, int data = 0, DWORD time = GetTickCount())
{
    INPUT input = {.type = INPUT_MOUSE};
    input.mi = {.mouseData = static_cast<DWORD>(data), .dwFlags = flags, .time = time};
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, WORD character, DWORD flags)
{
    INPUT input = {.type = INPUT_KEYBOARD};
    input.ki = {.wVk = key, .wScan = character, .dwFlags = flags};
    SendInput(1, &input, sizeof input);
}

// A press soon after another one on the same spot would be a double click; one of an unused button in between is not.
void EndClickSeries()
{
    SendMouse(MOUSEEVENTF_XDOWN, XBUTTON2);
    SendMouse(MOUSEEVENTF_XUP, XBUTTON2);
    for (MSG message; PeekMessageW(&message, nullptr, WM_XBUTTONDOWN, WM_XBUTTONDBLCLK, PM_REMOVE);)
    {
    }
}

// Press and release are queued together, since many controls wait for the release in a loop of their own.
void ClickTimes(CWindow window, POINT point, DWORD down, DWORD up, int count)
{
    MoveMouse(window, point);
    EndClickSeries();

    // One time for all, so that no delay between them splits a double click.
    const DWORD time = GetTickCount();
    for (int i = 0; i < count; ++i)
    {
        SendMouse(down, 0, time);
        SendMouse(up, 0, time);
    }
    PumpMessages();
}

} // namespace

void PumpMessages()
{
    MSG message;
    for (int count = 0; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | kAllButTimers); ++count)
    {
        REQUIRE_MESSAGE(count < kMaxMessagesAtOnce, "the queue never empties; last message ", message.message);
        Deliver(message);
    }
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (PumpMessages(); !condition(); PumpMessages())
    {
        if (GetTickCount() - start > timeoutMs)
            return false;
        if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            Deliver(message);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    }
    return true;
}

void BringToFront(CWindow window)
{
    window.Show();
    SetForegroundWindow(window);
    PumpMessages();
}

POINT CentreOf(CWindow window)
{
    const RECT client = window.ClientRect();
    return {client.right / 2, client.bottom / 2};
}

void MoveMouse(CWindow window, POINT point)
{
    const POINT screen = window.ToScreen(point);
    SetCursorPos(screen.x, screen.y);
    SendMouse(MOUSEEVENTF_MOVE);
    PumpMessages();
}

void PressMouse()
{
    EndClickSeries();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages();
}

void ReleaseMouse()
{
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages();
}

void Click(CWindow window, POINT point)
{
    ClickTimes(window, point, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1);
}

void Click(CWindow window)
{
    REQUIRE(window.IsVisible());
    Click(window, CentreOf(window));
}

void DoubleClick(CWindow window, POINT point)
{
    ClickTimes(window, point, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 2);
}

void RightClick(CWindow window, POINT point)
{
    ClickTimes(window, point, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 1);
}

void Drag(CWindow window, POINT from, POINT to)
{
    const POINT end = window.ToScreen(to);
    MoveMouse(window, from);
    PressMouse();
    MoveMouse(window, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveMouse(window, window.ToClient(end));
    ReleaseMouse();
}

void TurnWheel(int delta)
{
    SendMouse(MOUSEEVENTF_WHEEL, delta);
    PumpMessages();
}

void PressKey(WORD key, std::initializer_list<WORD> modifiers)
{
    // Without the flag these would be the keys of the number pad.
    const DWORD flags = key >= VK_PRIOR && key <= VK_DELETE ? KEYEVENTF_EXTENDEDKEY : 0;
    for (const WORD modifier : modifiers)
        SendKey(modifier, 0, 0);
    SendKey(key, 0, flags);
    SendKey(key, 0, flags | KEYEVENTF_KEYUP);
    for (const WORD modifier : modifiers)
        SendKey(modifier, 0, KEYEVENTF_KEYUP);
    PumpMessages();
}

void TypeText(std::wstring_view text)
{
    for (const wchar_t character : text)
    {
        SendKey(0, character, KEYEVENTF_UNICODE);
        SendKey(0, character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
        PumpMessages();
    }
}

std::vector<CWindow> OpenWindows(std::wstring_view className)
{
    std::vector<CWindow> windows;
    for (CWindow window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
    {
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() && window.IsVisible() &&
            window.IsOfClass(className))
            windows.push_back(window);
    }
    return windows;
}

CWindow FindOpenWindow(std::wstring_view className)
{
    const std::vector<CWindow> windows = OpenWindows(className);
    return windows.empty() ? CWindow() : windows.front();
}

} // namespace test
