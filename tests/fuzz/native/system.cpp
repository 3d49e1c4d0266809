// The smaller services of foundation/system/ for one thread on Linux, and the one module that needs GDI.

#include "foundation/system/clock.h"
#include "foundation/system/critical_section.h"
#include "foundation/system/event.h"
#include "foundation/system/fault_guard.h"
#include "foundation/system/library.h"
#include "foundation/system/system_errors.h"
#include "foundation/system/system_info.h"
#include "imaging/formats/metafile/metafile_formats.h"

#include <cerrno>

CCriticalSection::CCriticalSection(uint32_t) : m_section{} {}
CCriticalSection::~CCriticalSection() = default;
void CCriticalSection::Enter() {}
void CCriticalSection::Leave() {}

CEvent::CEvent() : m_handle(nullptr) {}
CEvent::~CEvent() = default;
void CEvent::Set() {}
void CEvent::Reset() {}
void CEvent::Wait() {}

void ReleaseLibrary(void*) {}

// An input must always take the same path.
int64_t ReadPerformanceCounter()
{
    return 1;
}

// A fault is a finding here.
uint32_t CallGuarded(void (*body)(void*), void* context)
{
    body(context);
    return 0;
}

bool GuardedCopy(void* target, const void* source, size_t count)
{
    std::copy_n(static_cast<const uint8_t*>(source), count, static_cast<uint8_t*>(target));
    return true;
}

ResultCode LastSystemResult()
{
    return SystemResult(static_cast<uint32_t>(errno));
}

CStrBufA GetSystemErrorText(uint32_t error)
{
    return std::strerror(static_cast<int>(error));
}

uint32_t AllocationGranularity()
{
    return 65536;
}

ResultCode MetafileFormats_GetInfo(FormatPluginInfo*)
{
    return kMetafileInvalidFormatIndex;
}
