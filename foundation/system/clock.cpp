/*
 * Answers the raw ticks of QueryPerformanceCounter, not a unit of time.
 */
#include "foundation/system/clock.h"

#include "foundation/windows/win32.h"

int64_t ReadPerformanceCounter()
{
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}
