#include "ui/drawing/system_font.h"

#include <cstddef>

NONCLIENTMETRICSW GetNonClientMetrics()
{
    // Windows before Vista refuses the structure with the member that was added then.
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return metrics;
}

UniqueFont CreateMessageFont()
{
    const NONCLIENTMETRICSW metrics = GetNonClientMetrics();
    return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

UniqueFont CopyFont(HFONT font, bool underline)
{
    LOGFONTW description;
    if (!GetObjectW(font ? font : GetStockObject(SYSTEM_FONT), sizeof description, &description))
        return {};
    if (underline)
        description.lfUnderline = TRUE;
    return UniqueFont(CreateFontIndirectW(&description));
}
