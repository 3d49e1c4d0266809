// What the print spooler knows about a printer and its jobs.
#pragma once

#include "foundation/memory/owned.h"
#include "foundation/text/str_buf.h"
#include "foundation/windows/win32.h"

#include <winspool.h>

// Runs a spooler call `query(buffer, size, &needed)` once for the size and once for the answer, whose strings lie in
// the same block. Null when there is no answer.
template <typename Info, typename Query>
MemPtr<Info> QuerySpooler(Query query)
{
    DWORD needed = 0;
    query(nullptr, 0, &needed);
    MemPtr<Info> info(needed >= sizeof(Info) ? static_cast<Info*>(MemAlloc(needed)) : nullptr);
    if (info && !query(reinterpret_cast<BYTE*>(info.get()), needed, &needed))
        info.reset();
    return info;
}

// `Info` is the PRINTER_INFO structure of the level.
template <typename Info>
MemPtr<Info> ReadPrinterInfo(HANDLE printer, DWORD level)
{
    if (!printer)
        return nullptr;
    return QuerySpooler<Info>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(printer, level, buffer, size, needed); });
}

// The name under which the printer's profiles are kept: the spooler's, or `givenName` when the spooler does not answer.
CStrBufW GetFullPrinterName(HANDLE printer, const wchar_t* givenName);

// At most one of the two is set.
struct SpoolerJobInfo
{
    MemPtr<JOB_INFO_2W> level2;
    MemPtr<JOB_INFO_1W> level1;
};

SpoolerJobInfo ReadSpoolerJobInfo(HANDLE printer, uint32_t jobId);
