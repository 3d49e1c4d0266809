// The order in which the settings dialog lists its pages: page numbers, with separators between groups of them.
#pragma once

#include "foundation/memory/array.h"

inline constexpr uint32_t kPageSeparator = 0xFFFFFFFF;

// Leaves single separators, and only between pages.
void CompactPageSeparators(CArray<uint32_t>& pages);
