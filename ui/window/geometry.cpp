#include "ui/window/geometry.h"

#include <cstdint>
#include <optional>

namespace
{

double Ratio(LONG extent, LONG boxExtent)
{
    return static_cast<double>(static_cast<uint32_t>(extent)) / static_cast<uint32_t>(boxExtent);
}

std::optional<MONITORINFO> NearestMonitor(HWND window)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!IsWindow(window) || !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
        return std::nullopt;
    return info;
}

} // namespace

SIZE ScaleSizeToFit(SIZE size, SIZE box)
{
    if (Ratio(size.cy, box.cy) > Ratio(size.cx, box.cx))
        return {MulDiv(size.cx, box.cy, size.cy), box.cy};
    return {box.cx, size.cx == 0 ? 0 : MulDiv(size.cy, box.cx, size.cx)};
}

RECT GetMonitorWorkArea(HWND window)
{
    if (const auto monitor = NearestMonitor(window))
        return monitor->rcWork;
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

RECT GetMonitorBounds(HWND window)
{
    if (const auto monitor = NearestMonitor(window))
        return monitor->rcMonitor;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}
