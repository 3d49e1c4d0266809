// The names and message texts of result codes. Each module registers its facility while the library starts.
#pragma once

#include "foundation/result.h"

#include <span>

struct ResultMessage
{
    uint32_t code; // the code number; numbers below 10000 mean the same in every facility
    const char* text;
};

enum class ResultTextPart : uint32_t
{
    Severity,
    FacilityName,
    Message,
};

void ResultRegistryStartup();
void ResultRegistryShutdown();

// The messages and the name are not copied. A facility that is registered already keeps its first record.
void RegisterResultFacility(Facility facility, std::span<const ResultMessage> messages, const char* name);
void UnregisterResultFacility(Facility facility);

// Returns the characters written, terminator included: `size` when the text was cut, 0 when there is no text, and the
// count needed when there is no buffer. The count is negated (at least -1) for a code that is not well formed.
int32_t GetResultText(ResultCode code, ResultTextPart part, char* buffer, int32_t size);
