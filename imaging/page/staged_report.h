// A staged progress report that lasts for a scope.
#pragma once

#include "foundation/progress.h"

class StagedReport : public StagedProgress
{
public:
    static constexpr uint32_t kUnitsPerStage = 10000;

    // Reports nothing until StagedProgress_Begin, which may be left to the operation.
    StagedReport(ProgressCallback listener, void* listenerUser)
    {
        StagedProgress_Init(*this);
        callback = listener;
        user = listenerUser;
    }

    StagedReport(const StagedReport&) = delete;
    StagedReport& operator=(const StagedReport&) = delete;
    ~StagedReport() { StagedProgress_Finish(*this); }
};
