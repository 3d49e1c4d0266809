#include "dll/startup_order.h"
#include "tests/support/test.h"

// The settings dialog needs all of the library.
std::span<const LifetimeStep> test::ProgramSteps()
{
    return StartupOrder();
}
