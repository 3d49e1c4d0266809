#include "driver/settings/page_order.h"

void CompactPageSeparators(CArray<uint32_t>& pages)
{
    uint32_t kept = 0;
    for (const uint32_t entry : pages)
    {
        if (entry != kPageSeparator || (kept != 0 && pages[kept - 1] != kPageSeparator))
            pages[kept++] = entry;
    }
    pages.Truncate(kept != 0 && pages[kept - 1] == kPageSeparator ? kept - 1 : kept);
}
