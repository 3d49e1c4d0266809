// The neighbouring pages of a file that an edit deletes or moves.
#pragma once

#include <cstdint>

struct PageRun
{
    uint32_t first = 0;
    uint32_t count = 0;

    uint32_t End() const { return first + count; }
};
