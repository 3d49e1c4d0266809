#include "foundation/progress.h"
#include "tests/support/test.h"

namespace
{

// Writes the reports down as "[total", positions and "]end".
bool Log(ProgressKind kind, uint32_t value, void* log)
{
    const char* mark = kind == ProgressKind::Begin ? "[" : kind == ProgressKind::End ? " ]" : " ";
    *static_cast<std::string*>(log) += mark + std::to_string(value);
    return value != 130;
}

} // namespace

TEST_CASE("progress is reported at its step, and the callback can cancel")
{
    std::string log;
    ProgressRecord record{.callback = Log, .user = &log};
    Progress_BeginRows(record, 100, 100, 100);
    Progress_Step(record, 100);
    Progress_End(record);
    CHECK(log == "");

    Progress_BeginRows(record, 1000, 1000, 1000);
    while (Progress_Step(record, 1))
        continue;
    CHECK(log == "[1000 65 66 130");

    log.clear();
    Progress_Begin(record, 10, 4);
    for (int i = 0; i < 6; ++i)
        Progress_Step(record, 3);
    Progress_End(record);
    CHECK(log == "[10 6 9 10 ]10");
}

TEST_CASE("stages share one scale and end at its total")
{
    std::string log;
    StagedProgress staged;
    StagedProgress_Init(staged);
    staged.callback = Log;
    staged.user = &log;
    StagedProgress_Begin(staged, 3, 1000);
    StagedProgress_SetStage(staged, 1);
    for (int stage = 1; stage < 3; ++stage)
    {
        Progress_Callback(ProgressKind::Begin, 10, &staged.inner);
        Progress_Callback(ProgressKind::Step, 5, &staged.inner);
        Progress_Callback(ProgressKind::Step, 10, &staged.inner);
        Progress_Callback(ProgressKind::End, 10, &staged.inner);
    }
    StagedProgress_Finish(staged);
    CHECK(log == "[3000 1000 1500 2000 2500 3000 ]3000");
}
