/*
 * Gives the test program the same start-up steps that the fuzz targets need.
 */
#include "tests/fuzz/targets/targets.h"
#include "tests/support/test.h"

std::span<const LifetimeStep> test::ProgramSteps()
{
    return fuzz::TargetSteps();
}
