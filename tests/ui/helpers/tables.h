// The tables that fixtures.py writes.
#pragma once

#include "tests/support/files.h"

#include <sstream>

// Stops the test on an empty table, over which a reading loop would check nothing and still pass.
inline std::istringstream OpenTable(std::string_view name)
{
    const test::Bytes bytes = test::ReadFixture(name);
    REQUIRE_FALSE(bytes.empty());
    return std::istringstream(std::string(bytes.begin(), bytes.end()));
}
