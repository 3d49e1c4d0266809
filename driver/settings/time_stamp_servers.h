// The time-stamp servers that signatures can use. The list is kept beside the profiles, for all printers.
#pragma once

#include "foundation/memory/owned_array.h"
#include "foundation/text/str_buf.h"

struct TimeStampServer : CMemObject
{
    bool machineWide = false;
    CStrBufW name;
    CStrBufW url;
    CStrBufW login;
    CStrBufW password;
    bool requireAuth = false;
};

using TimeStampServerList = COwnedArray<TimeStampServer>;

// The first server of exactly this name; -1 when there is none or the name is empty.
int32_t FindTimeStampServer(std::wstring_view name, const TimeStampServerList& list);

// Appends the machine's servers, then the user's. False when memory ran out, so that some are missing.
bool LoadTimeStampServers(TimeStampServerList& list);

// Replaces the user's servers by those of the list that are not the machine's.
bool SaveTimeStampServers(const TimeStampServerList& list);
