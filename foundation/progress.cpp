#include "foundation/progress.h"

#include "foundation/checked.h"

#include <algorithm>

namespace
{

bool IsReporting(const ProgressRecord& record)
{
    return record.callback && record.step != 0;
}

bool Report(const StagedProgress& progress, ProgressKind kind, uint64_t value)
{
    const uint64_t total = uint64_t{progress.stageCount} * progress.unitsPerStage;
    return !progress.callback || progress.callback(kind, static_cast<uint32_t>(std::min(value, total)), progress.user);
}

uint64_t OverallPosition(const StagedProgress& progress)
{
    const ProgressRecord& inner = progress.inner;
    if (inner.total == 0)
        return progress.base;
    return progress.base + (uint64_t{inner.position} * progress.unitsPerStage + inner.total / 2) / inner.total;
}

void EnterStage(StagedProgress& progress, uint32_t stage)
{
    progress.stage = stage;
    progress.base = progress.unitsPerStage * stage;
    progress.inner.position = 0; // the base covers the finished stage now
}

} // namespace

void Progress_Init(ProgressRecord& record)
{
    record = {};
}

void Progress_Begin(ProgressRecord& record, uint32_t total, uint32_t step)
{
    record.total = total;
    record.position = 0;
    record.step = step;
    record.next = step;
    if (IsReporting(record))
        record.callback(ProgressKind::Begin, total, record.user);
}

void Progress_BeginRows(ProgressRecord& record, uint32_t total, uint32_t width, uint32_t rows)
{
    const double reports = static_cast<double>(width) * rows / kPixelsPerRowReport;
    Progress_Begin(record, total, reports < 1 ? 0 : std::max(static_cast<uint32_t>(rows / reports), 1u));
}

bool Progress_Step(ProgressRecord& record, uint32_t delta)
{
    if (!IsReporting(record))
        return true;
    record.position += std::min(delta, record.total - record.position);
    if (record.position < record.next)
        return true;
    if (record.next >= record.total)
        ++record.next;
    else
        record.next = std::min(ClampToUInt32(RoundUp<int64_t>(record.position, record.step)), record.total);
    return record.callback(ProgressKind::Step, record.position, record.user);
}

void Progress_End(ProgressRecord& record)
{
    if (IsReporting(record))
        record.callback(ProgressKind::End, record.position, record.user);
}

bool Progress_Callback(ProgressKind kind, uint32_t value, void* user)
{
    auto& record = *static_cast<ProgressRecord*>(user);
    if (kind == ProgressKind::Step)
        return Progress_Step(record, value - std::min(value, record.position));
    if (kind == ProgressKind::Begin)
        Progress_Begin(record, value, 1);
    else
        Progress_End(record);
    return true;
}

void StagedProgress_Init(StagedProgress& progress)
{
    progress = {.inner = {.callback = StagedProgress_InnerCallback, .user = &progress}};
}

bool StagedProgress_Begin(StagedProgress& progress, uint32_t stageCount, uint32_t unitsPerStage)
{
    progress.stageCount = stageCount;
    progress.unitsPerStage = unitsPerStage;
    EnterStage(progress, 0);
    return Report(progress, ProgressKind::Begin, uint64_t{stageCount} * unitsPerStage);
}

bool StagedProgress_SetStage(StagedProgress& progress, uint32_t stage)
{
    if (stage > progress.stage)
        EnterStage(progress, stage);
    return Report(progress, ProgressKind::Step, progress.base);
}

bool StagedProgress_Finish(StagedProgress& progress)
{
    return Report(progress, ProgressKind::End, OverallPosition(progress));
}

bool StagedProgress_InnerCallback(ProgressKind kind, uint32_t, void* user)
{
    auto& progress = *static_cast<StagedProgress*>(user);
    if (kind == ProgressKind::Step)
        return Report(progress, kind, OverallPosition(progress));
    if (kind == ProgressKind::End && progress.callback)
        EnterStage(progress, progress.stage + 1);
    return true;
}
