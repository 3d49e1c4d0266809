// The Producer text of a document, which names this program and the Windows that it runs on.
#pragma once

#include "foundation/text/str_buf.h"
#include "foundation/windows/win32.h"

#include <optional>

// What the system tells about itself.
struct WindowsVersion
{
    DWORD platform = VER_PLATFORM_WIN32_NT;
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
    CStrBufW servicePack;
    BYTE productType = 0; // VER_NT_; 0 on a system that is too old to tell this and the suites
    WORD suites = 0;      // VER_SUITE_
    WORD architecture = PROCESSOR_ARCHITECTURE_INTEL;
    DWORD edition = PRODUCT_UNDEFINED;
    bool isServerR2 = false;
    bool hasServicePack6a = false;
    CStrBufW registryProductType; // stands in for productType
};

std::optional<WindowsVersion> QueryWindowsVersion();

// What follows "Windows ": "XP Professional Service Pack 3 (Build 2600)".
CStrBufW DescribeWindows(const WindowsVersion& version);

CStrBufW BuildProducerString(HMODULE module);
