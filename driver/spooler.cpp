/*
 * Asks the spooler for a printer's name and a job's details, with a fallback for when the
 * preferred answer is missing.
 */
#include "driver/spooler.h"

namespace
{

template <typename Info>
MemPtr<Info> ReadJobInfo(HANDLE printer, uint32_t jobId, DWORD level)
{
    return QuerySpooler<Info>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetJobW(printer, jobId, level, buffer, size, needed); });
}

} // namespace

CStrBufW GetFullPrinterName(HANDLE printer, const wchar_t* givenName)
{
    const auto info = ReadPrinterInfo<PRINTER_INFO_4W>(printer, 4);
    // The name lies inside the block that `info` frees on return, so the result needs its own
    // copy.
    return info ? info->pPrinterName : givenName;
}

SpoolerJobInfo ReadSpoolerJobInfo(HANDLE printer, uint32_t jobId)
{
    SpoolerJobInfo info;
    if (!printer)
        return info;
    info.level2 = ReadJobInfo<JOB_INFO_2W>(printer, jobId, 2);
    if (!info.level2)
        info.level1 = ReadJobInfo<JOB_INFO_1W>(printer, jobId, 1);
    return info;
}
