// Fonts that the settings windows derive from those of the system.
#pragma once

#include "foundation/windows/gdi.h"

// With empty fonts when the system does not answer.
inline NONCLIENTMETRICSW GetNonClientMetrics()
{
    // Before Vista the structure ended here, and a larger one is refused.
    NONCLIENTMETRICSW metrics = {.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth)};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return metrics;
}

// For LOGFONTW::lfHeight on the screen.
inline int FontHeightOfPoints(int points)
{
    constexpr int kPointsPerInch = 72;
    return -MulDiv(points, GetDeviceCaps(ClientDc().Get(), LOGPIXELSY), kPointsPerInch);
}

inline UniqueFont CreateBoldCopy(HFONT font)
{
    LOGFONTW description = {};
    GetObjectW(font, sizeof description, &description);
    description.lfWeight = FW_BOLD;
    return UniqueFont(CreateFontIndirectW(&description));
}
