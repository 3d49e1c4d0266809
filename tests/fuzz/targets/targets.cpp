/*
 * Holds what the fuzz targets share: their start-up steps and the read of a whole buffer.
 */
#include "tests/fuzz/targets/targets.h"

#include "tools/imgtool/support/imaging_steps.h"

#include <numeric>

std::span<const LifetimeStep> fuzz::TargetSteps()
{
    return kImagingProgramSteps;
}

void fuzz::Touch(ByteSpan bytes)
{
    // Being volatile, the sum must be stored, so the compiler cannot drop the reads.
    [[maybe_unused]] const volatile uint32_t sum = std::accumulate(bytes.begin(), bytes.end(), 0u);
}
