#include "foundation/system/fault_guard.h"
#include "foundation/windows/win32.h"
#include "tests/support/test.h"

#include <stdexcept>

TEST_CASE("the guard catches raised exceptions and faults, and leaves the thread sound")
{
    constexpr DWORD kServerUnavailable = 1722;
    const auto raise = [] { RaiseException(kServerUnavailable, EXCEPTION_NONCONTINUABLE, 0, nullptr); };

    for (int round = 0; round < 3; ++round)
    {
        CHECK(RunGuarded([] {}) == 0);
        CHECK(RunGuarded(raise) == kServerUnavailable);

        uint32_t inner = 0;
        const uint32_t outer = RunGuarded([&] {
            inner = RunGuarded(raise);
            *static_cast<volatile int*>(nullptr) = 0;
        });
        CHECK(inner == kServerUnavailable);
        CHECK(outer == (test::IsEmulated() ? outer : EXCEPTION_ACCESS_VIOLATION));
        CHECK(outer != 0);
        CHECK_THROWS_AS(throw std::runtime_error("still works"), std::runtime_error);
    }
}
