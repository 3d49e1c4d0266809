/*
 * Feeds RequestedScrollPosition one scroll code at a time, and compares the position it asks for,
 * or the absence of one, with a table.
 */
#include "tests/support/test.h"
#include "ui/window/scroll_request.h"

#include <tuple>

TEST_CASE("a scroll code steps from where the bar stands, and a thumb that stays moves nothing")
{
    constexpr ScrollSteps kSteps = {.line = 5, .page = 40, .end = 300};
    // Each row holds the code, the current position and the expected request; the thumb is at 70
    // throughout. Requests are not clamped: a page up from 10 gives 10 - 40 = -30. A thumb already
    // at the current position asks for nothing, and neither does the end of scrolling.
    const std::tuple<int, int, std::optional<int>> cases[] = {{SB_LINEUP, 100, 95},
                                                              {SB_LINEDOWN, 100, 105},
                                                              {SB_PAGEUP, 10, -30},
                                                              {SB_PAGEDOWN, 100, 140},
                                                              {SB_TOP, 100, 0},
                                                              {SB_BOTTOM, 100, 300},
                                                              {SB_THUMBTRACK, 100, 70},
                                                              {SB_THUMBPOSITION, 100, 70},
                                                              {SB_THUMBTRACK, 70, std::nullopt},
                                                              {SB_ENDSCROLL, 100, std::nullopt}};
    for (const auto& [code, position, requested] : cases)
        CHECK(RequestedScrollPosition(code, position, 70, kSteps) == requested);
}
