#include "settings_ui/pages/document_info/producer.h"

#include "driver/registry/reg_key.h"
#include "foundation/text/ascii.h"
#include "foundation/windows/modules.h"
#include "foundation/windows/registry.h"

namespace
{

constexpr wchar_t kProductOptionsKey[] = L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
constexpr wchar_t kServicePack6aKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009";

// The words for the Datacenter and the Enterprise suite of a server, and for neither.
struct SuiteWords
{
    const wchar_t* datacenter;
    const wchar_t* enterprise;
    const wchar_t* other;

    const wchar_t* For(WORD suites) const
    {
        return suites & VER_SUITE_DATACENTER ? datacenter : suites & VER_SUITE_ENTERPRISE ? enterprise : other;
    }
};

bool Is(const WindowsVersion& version, DWORD major, DWORD minor)
{
    return version.major == major && version.minor == minor;
}

bool IsWorkstation(const WindowsVersion& version)
{
    return version.productType == VER_NT_WORKSTATION;
}

bool IsAmd64(const WindowsVersion& version)
{
    return version.architecture == PROCESSOR_ARCHITECTURE_AMD64;
}

const wchar_t* NtName(const WindowsVersion& version)
{
    if (Is(version, 6, 1))
        return IsWorkstation(version) ? L"Seven" : L"Seven Server";
    if (Is(version, 6, 0))
        return IsWorkstation(version) ? L"Vista" : L"Server 2008";
    if (Is(version, 5, 2) && version.isServerR2)
        return L"Server 2003 \"R2\"";
    if (Is(version, 5, 2))
        return IsWorkstation(version) && IsAmd64(version) ? L"XP Professional x64" : L"Server 2003,";
    if (Is(version, 5, 1))
        return L"XP";
    if (Is(version, 5, 0))
        return L"2000";
    return version.major < 5 ? L"NT" : L"";
}

const wchar_t* EditionWord(const WindowsVersion& version)
{
    if (!IsWorkstation(version) || !(Is(version, 6, 0) || Is(version, 6, 1)))
        return L"";
    switch (version.edition)
    {
    case PRODUCT_ULTIMATE:
    case PRODUCT_ULTIMATE_N:
        return L" Ultimate";
    case PRODUCT_HOME_BASIC:
    case PRODUCT_HOME_BASIC_N:
        return L" Home Basic";
    case PRODUCT_HOME_PREMIUM:
    case PRODUCT_HOME_PREMIUM_N:
        return L" Home Premium";
    case PRODUCT_BUSINESS:
    case PRODUCT_BUSINESS_N:
        return L" Business";
    default:
        return L"";
    }
}

SuiteWords ServerWords(const WindowsVersion& version)
{
    if (Is(version, 5, 2) && version.architecture == PROCESSOR_ARCHITECTURE_IA64)
        return {L" Datacenter Edition for Itanium-based Systems", L" Enterprise Edition for Itanium-based Systems",
                L""};
    if (Is(version, 5, 2) && IsAmd64(version))
        return {L" Datacenter x64 Edition", L" Enterprise x64 Edition", L" Standard x64 Edition"};
    if (Is(version, 5, 2))
        return {L" Datacenter Edition", L" Enterprise Edition",
                version.suites & VER_SUITE_BLADE ? L" Web Edition" : L" Standard Edition"};
    if (Is(version, 5, 0))
        return {L" Datacenter Server", L" Advanced Server", L" Server"};
    return {L"", L"", L""};
}

const wchar_t* ServerWord(const WindowsVersion& version)
{
    if (version.major == 4)
        return version.suites & VER_SUITE_ENTERPRISE ? L" Server 4.0, Enterprise Edition" : L" Server 4.0";
    return ServerWords(version).For(version.suites);
}

const wchar_t* WorkstationWord(const WindowsVersion& version)
{
    if (IsAmd64(version))
        return L"";
    if (version.major == 5)
        return version.suites & VER_SUITE_PERSONAL ? L" Home Edition" : L" Professional";
    return version.major == 4 ? L" Workstation 4.0" : L"";
}

const wchar_t* RegistryProductWord(std::wstring_view productType)
{
    if (EqualsIgnoringCase(productType, L"WINNT"))
        return L" Workstation";
    if (EqualsIgnoringCase(productType, L"LANMANNT"))
        return L" Server";
    return EqualsIgnoringCase(productType, L"SERVERNT") ? L" Advanced Server" : L"";
}

CStrBufW ProductWords(const WindowsVersion& version)
{
    if (version.productType == 0)
        return FormatText(L"%s %d.%d", RegistryProductWord(version.registryProductType), version.major, version.minor);
    return IsWorkstation(version) ? WorkstationWord(version) : ServerWord(version);
}

CStrBufW DescribeNt(const WindowsVersion& version)
{
    const bool is6a =
        version.major == 4 && version.hasServicePack6a && EqualsIgnoringCase(version.servicePack, L"Service Pack 6");
    return FormatText(L"%s%s%s%s %s (Build %d)", NtName(version), EditionWord(version),
                      version.major == 6 && IsAmd64(version) ? L" x64" : L"", ProductWords(version).Text(),
                      is6a ? L"Service Pack 6a" : version.servicePack.Text(), version.build);
}

const wchar_t* Windows9xName(const WindowsVersion& version)
{
    const wchar_t release = version.servicePack.Length() > 1 ? version.servicePack[1] : L' ';
    if (Is(version, 4, 0))
        return release == L'B' || release == L'C' ? L"95 OSR2" : L"95";
    if (Is(version, 4, 10))
        return release == L'A' || release == L'B' ? L"98 SE" : L"98";
    return Is(version, 4, 90) ? L"Millennium Edition" : L"";
}

WORD QueryArchitecture(HMODULE kernel)
{
    auto* const getNativeInfo = FindExport<decltype(GetSystemInfo)>(kernel, "GetNativeSystemInfo");
    SYSTEM_INFO info = {};
    (getNativeInfo ? getNativeInfo : GetSystemInfo)(&info);
    return info.wProcessorArchitecture;
}

DWORD QueryEdition(HMODULE kernel, const OSVERSIONINFOEXW& info)
{
    DWORD edition = PRODUCT_UNDEFINED;
    if (auto* const getProductInfo = FindExport<decltype(GetProductInfo)>(kernel, "GetProductInfo"))
        getProductInfo(info.dwMajorVersion, info.dwMinorVersion, 0, 0, &edition);
    return edition;
}

bool QueryVersionInfo(OSVERSIONINFOEXW& info, DWORD size)
{
    info = {.dwOSVersionInfoSize = size};
    return GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
}

} // namespace

std::optional<WindowsVersion> QueryWindowsVersion()
{
    OSVERSIONINFOEXW info;
    if (!QueryVersionInfo(info, sizeof(OSVERSIONINFOEXW)) && !QueryVersionInfo(info, sizeof(OSVERSIONINFOW)))
        return std::nullopt;
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return WindowsVersion{
        .platform = info.dwPlatformId,
        .major = info.dwMajorVersion,
        .minor = info.dwMinorVersion,
        .build = info.dwBuildNumber,
        .servicePack = info.szCSDVersion,
        .productType = info.wProductType,
        .suites = info.wSuiteMask,
        .architecture = QueryArchitecture(kernel),
        .edition = QueryEdition(kernel, info),
        .isServerR2 = GetSystemMetrics(SM_SERVERR2) != 0,
        .hasServicePack6a = CRegKeyEx().Open(HKEY_LOCAL_MACHINE, kServicePack6aKey, KEY_QUERY_VALUE) == ERROR_SUCCESS,
        .registryProductType = ReadRegStringValue(HKEY_LOCAL_MACHINE, kProductOptionsKey, L"ProductType"),
    };
}

CStrBufW DescribeWindows(const WindowsVersion& version)
{
    switch (version.platform)
    {
    case VER_PLATFORM_WIN32_NT:
        return DescribeNt(version);
    case VER_PLATFORM_WIN32_WINDOWS:
        return Windows9xName(version);
    case VER_PLATFORM_WIN32s:
        return L"Win32s";
    default:
        return {};
    }
}

CStrBufW BuildProducerString(HMODULE module)
{
    CStrBufW fileVersion;
    const CStrBufW program =
        FormatText(L"PDF-Quillet %s [Varek]", GetModuleFileVersion(fileVersion, module) ? fileVersion.Text() : L"4.0");
    const std::optional<WindowsVersion> windows = QueryWindowsVersion();
    return windows ? FormatText(L"%s (Windows %s)", program.Text(), DescribeWindows(*windows).Text()) : program;
}
