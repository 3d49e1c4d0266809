/*
 * Gives the test program the imaging tools' own lifetime steps.
 */
#include "tests/support/test.h"
#include "tools/imgtool/support/imaging_steps.h"

std::span<const LifetimeStep> test::ProgramSteps()
{
    return kImagingProgramSteps;
}
