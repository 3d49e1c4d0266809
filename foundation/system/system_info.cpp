/*
 * Probes the processor through CPUID and the system through Win32, and keeps the answers in
 * globals that the getters read. Nothing locks them, so the probes must be over before other
 * threads ask. Until then the getters answer no features, version 0.0 and a granularity of 65536.
 */
#include "foundation/system/system_info.h"

#include "foundation/windows/win32.h"

#include <cpuid.h>

#include <span>

namespace
{

// One bit may prove several features, as SSE also brings its integer part.
struct FeatureBit
{
    uint32_t cpuidBit; // in EDX
    CpuFeatures features;
};

constexpr uint32_t kStandardLeaf = 1;
constexpr uint32_t kExtendedLeaf = 0x80000001;
constexpr uint32_t kFpuBit = 1;

constexpr FeatureBit kStandardFeatures[] = {
    {kFpuBit, CpuFeatures::Fpu},   {bit_CMOV, CpuFeatures::ConditionalMove},
    {bit_MMX, CpuFeatures::Mmx},   {bit_SSE, CpuFeatures::IntegerSse | CpuFeatures::Sse},
    {bit_SSE2, CpuFeatures::Sse2},
};

// AMD's extended 3DNow! includes the integer instructions of SSE, so IntegerSse can be set without
// Sse.
constexpr FeatureBit kExtendedFeatures[] = {
    {bit_3DNOW, CpuFeatures::Amd3dNow},
    {bit_3DNOWP, CpuFeatures::Amd3dNowExtended | CpuFeatures::IntegerSse},
};

CpuFeatures g_cpuFeatures = CpuFeatures::None;
OsVersion g_osVersion;
uint32_t g_allocationGranularity = 65536;

CpuFeatures FeaturesOfLeaf(uint32_t leaf, std::span<const FeatureBit> bits)
{
    unsigned eax, ebx, ecx, edx;
    // Answers 0 when the processor's highest leaf lies below `leaf`, so one without extended
    // leaves just adds nothing.
    if (!__get_cpuid(leaf, &eax, &ebx, &ecx, &edx))
        return CpuFeatures::None;
    CpuFeatures features = CpuFeatures::Cpuid;
    for (const FeatureBit& bit : bits)
    {
        if (edx & bit.cpuidBit)
            features |= bit.features;
    }
    return features;
}

} // namespace

// The library is built for SSE2, so a processor without CPUID never gets this far.
void DetectCpu()
{
    g_cpuFeatures = FeaturesOfLeaf(kStandardLeaf, kStandardFeatures) | FeaturesOfLeaf(kExtendedLeaf, kExtendedFeatures);
}

void InitSystemInfo()
{
    // GetVersionExA tells by the size which structure it was given, and fails without it.
    OSVERSIONINFOA version{.dwOSVersionInfoSize = sizeof(version)};
    GetVersionExA(&version);
    g_osVersion = {version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber,
                   version.dwPlatformId == VER_PLATFORM_WIN32_NT};

    SYSTEM_INFO system;
    GetSystemInfo(&system);
    g_allocationGranularity = system.dwAllocationGranularity;
}

CpuFeatures GetCpuFeatures()
{
    return g_cpuFeatures;
}

const OsVersion& GetOsVersion()
{
    return g_osVersion;
}

uint32_t AllocationGranularity()
{
    return g_allocationGranularity;
}
