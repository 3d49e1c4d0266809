// What the library learns about the machine while it starts.
#pragma once

#include "foundation/flags.h"

#include <cstdint>

enum class CpuFeatures : uint32_t
{
    None = 0,
    Cpuid = 0x1,
    Fpu = 0x2,
    Mmx = 0x4,
    IntegerSse = 0x8,
    Sse = 0x10,
    Sse2 = 0x20,
    Amd3dNow = 0x40,
    Amd3dNowExtended = 0x80,
    ConditionalMove = 0x100,
};
DEFINE_FLAG_OPERATORS(CpuFeatures)

struct OsVersion
{
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    bool isNt = false;

    bool IsAtLeast(uint32_t wantedMajor, uint32_t wantedMinor) const
    {
        return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
    }
};

// The probes; AllocatorStartup runs them.
void DetectCpu();
void InitSystemInfo();

CpuFeatures GetCpuFeatures();
const OsVersion& GetOsVersion();

// What the offset of a mapped view must be a multiple of.
uint32_t AllocationGranularity();
