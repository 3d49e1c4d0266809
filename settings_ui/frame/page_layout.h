// Which pages the frame lists, and in which order.
#pragma once

#include "driver/settings/page_order.h"
#include "foundation/text/str_buf.h"

// Positions in the page table, and kPageSeparator. One that runs out of memory lacks entries.
using PageOrder = CArray<uint32_t>;

struct PagesLayout
{
    uint32_t mask = 0; // a set bit hides its page
    CStrBufW text = L"All";
};

PagesLayout ReadPagesLayout();

// Entries are separated by ";". Each is a page's list name, "All" or "Sep", and may end in "+" to show or "-" to hide.
// The result is not compacted.
PageOrder ParsePagesLayout(uint32_t mask, std::wstring_view text);

PageOrder DefaultPageOrder(uint32_t mask);
PageOrder SimplePageOrder();
