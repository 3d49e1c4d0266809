/*
 * Runs the tests inside a lifetime scope and turns a passing run into a failure when allocator
 * blocks are still live.
 */
#define DOCTEST_CONFIG_IMPLEMENT

#include "tests/support/allocations.h"
#include "tests/support/test.h"

#include <cstdio>

int main(int argc, char** argv)
{
    doctest::Context context(argc, argv);
    context.setOption("no-intro", true);
    context.setOption("no-breaks", true);

    int status = 0;
    {
        const ScopedLifetime lifetime(test::ProgramSteps());
        status = context.run();
    }
    // Counted after the scope has closed, so blocks that its end frees are not taken for leaks.
    if (status == 0 && test::LiveBlocks() != 0)
    {
        std::printf("%d blocks of the allocator were never freed\n", test::LiveBlocks());
        return 1;
    }
    return status;
}
