// Progress reports at a bounded rate, with which the caller of a long operation can also cancel it.
#pragma once

#include <cstdint>

enum class ProgressKind : uint32_t
{
    Begin = 1, // the value is the total
    Step = 2,  // the value is the position
    End = 3,   // the value is the final position
};

// Answers false to cancel.
using ProgressCallback = bool (*)(ProgressKind kind, uint32_t value, void* user);

struct ProgressRecord
{
    ProgressCallback callback = nullptr;
    void* user = nullptr;
    uint32_t position = 0;
    uint32_t step = 0; // units between reports; 0 for none
    uint32_t next = 0; // the position at which the next report is due
    uint32_t total = 0;
};

void Progress_Init(ProgressRecord& record);
void Progress_Begin(ProgressRecord& record, uint32_t total, uint32_t step);

// A report of rows comes about once for this many pixels.
constexpr uint32_t kPixelsPerRowReport = 65536;

// Begins with one report for about kPixelsPerRowReport pixels; a smaller picture reports nothing.
void Progress_BeginRows(ProgressRecord& record, uint32_t total, uint32_t width, uint32_t rows);

// False when the operation is to be cancelled.
bool Progress_Step(ProgressRecord& record, uint32_t delta);
void Progress_End(ProgressRecord& record);

// A ProgressCallback that feeds the reports of another source into the ProgressRecord given as its user value.
bool Progress_Callback(ProgressKind kind, uint32_t value, void* record);

// Maps consecutive operations onto one scale. The caller sets `callback` and `user` after StagedProgress_Init, and
// hands `inner` to the operation of each stage. `inner` points back at the object, which therefore must not move.
struct StagedProgress
{
    ProgressCallback callback = nullptr;
    void* user = nullptr;
    uint32_t stage = 0;
    uint32_t stageCount = 1;
    uint32_t unitsPerStage = 1;
    uint32_t base = 0;
    ProgressRecord inner;
};

void StagedProgress_Init(StagedProgress& progress);
bool StagedProgress_Begin(StagedProgress& progress, uint32_t stageCount, uint32_t unitsPerStage);
bool StagedProgress_SetStage(StagedProgress& progress, uint32_t stage);
bool StagedProgress_Finish(StagedProgress& progress);
bool StagedProgress_InnerCallback(ProgressKind kind, uint32_t value, void* progress);
