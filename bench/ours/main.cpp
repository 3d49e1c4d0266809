// Does our side of each benchmark, and the peer's side where the peer is Windows itself.
#include "bench/worker.h"
#include "tools/imgtool/support/imaging_steps.h"

int wmain()
{
    const ScopedLifetime lifetime(kImagingProgramSteps);
    return ServeRequests();
}
