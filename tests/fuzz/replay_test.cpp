/*
 * Replays the stored inputs of each fuzz target, from a folder named after the target, and passes
 * when a run ends without a crash, a hang or a leak.
 */
#include "tests/fuzz/targets/targets.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"

TEST_CASE("the inputs that once showed a fault neither crash nor hang nor leak")
{
    for (const fuzz::Target& target : fuzz::kTargets)
    {
        const std::wstring folder = test::SourcePath("tests/fuzz/findings/" + std::string(target.name));
        for (const std::wstring& name :
             test::FileExists(folder) ? test::ListFolder(folder) : std::vector<std::wstring>())
        {
            INFO(folder, "/", name);
            // Made anew for each input, so that a leak is reported beside the name of the input
            // that caused it.
            const test::LeakCheck leakCheck;
            target.run(test::ReadWholeFile(folder + L'\\' + name));
        }
    }
}
