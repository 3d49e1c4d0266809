/*
 * Compares the swap of red and blue with a plain loop, for rows of 0 to 22 pixels, both into
 * another buffer and in place.
 */
#include "foundation/swap_red_blue.h"
#include "tests/support/test.h"

#include <numeric>
#include <vector>

TEST_CASE("red and blue are swapped in rows of every length, and nothing behind the row is touched")
{
    for (size_t count = 0; count <= 22; ++count)
    {
        CAPTURE(count);
        // One byte more than the pixels need, as a guard: for two pixels 1 2 3 4 5 6 7 must become
        // 3 2 1 6 5 4 7.
        std::vector<uint8_t> row(3 * count + 1);
        std::iota(row.begin(), row.end(), uint8_t{1});
        std::vector<uint8_t> expected = row;
        for (size_t x = 0; x < count; ++x)
            std::swap(expected[3 * x], expected[3 * x + 2]);

        std::vector<uint8_t> copy(row.size(), row.back());
        SwapRedAndBlue(copy.data(), row.data(), count);
        SwapRedAndBlue(row.data(), row.data(), count);
        CHECK(copy == expected);
        CHECK(row == expected);
    }
}
