// libFuzzer's entry points. QUILLET_FUZZ_TARGET names the target.

#include "tests/fuzz/targets/targets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{

const fuzz::Target& ChosenTarget()
{
    const char* name = std::getenv("QUILLET_FUZZ_TARGET");
    // getenv gives null for an unset variable, and the search needs a text to compare.
    const auto found = std::ranges::find(fuzz::kTargets, name ? name : "", &fuzz::Target::name);
    if (found == std::end(fuzz::kTargets))
    {
        std::fputs("QUILLET_FUZZ_TARGET names no target\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    return *found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Both are set up at the first input and kept until the process ends. An unknown name exits
    // before the lifetime begins.
    static const fuzz::Target& target = ChosenTarget();
    static const ScopedLifetime lifetime(fuzz::TargetSteps());
    target.run({data, size});
    return 0;
}
