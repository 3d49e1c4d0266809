#include "foundation/windows/modules.h"

#include "foundation/memory/owned.h"
#include "foundation/text/ascii.h"

extern "C" IMAGE_DOS_HEADER __ImageBase; // defined by the linker

namespace
{

constexpr DWORD kLongestPath = 2 * MAX_PATH;

struct VersionTranslation
{
    WORD language;
    WORD codePage;
};

template <typename T>
const T* QueryVersionValue(const CMemBlock& versionInfo, const wchar_t* name)
{
    void* value = nullptr;
    UINT size = 0;
    return VerQueryValueW(versionInfo.Data(), name, &value, &size) && size != 0 ? static_cast<const T*>(value)
                                                                                : nullptr;
}

} // namespace

HMODULE ThisModule()
{
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

CStrBufW GetModulePath(HMODULE module)
{
    wchar_t path[kLongestPath];
    const DWORD length = GetModuleFileNameW(module, path, kLongestPath);
    return CStrBufW(path, length < kLongestPath ? static_cast<int32_t>(length) : 0);
}

CStrBufW GetModuleFolder(HMODULE module)
{
    CStrBufW path = GetModulePath(module);
    path.SetLength(static_cast<int32_t>(path.View().rfind(L'\\') + 1));
    return path;
}

bool ParseVersionString(const wchar_t* text, VersionParts& parts)
{
    parts = {};
    auto part = parts.begin();
    for (const wchar_t character : TextView(text))
    {
        if (IsAsciiDigit(character))
        {
            *part = *part * 10 + (character - L'0');
            continue;
        }
        if (character != L'.')
            *part = 0;
        if (character != L'.' || ++part == parts.end())
            break;
    }
    return parts[0] > 0;
}

std::optional<CStrBufW> GetModuleVersionText(HMODULE module, const wchar_t* name)
{
    const CStrBufW path = GetModulePath(module);
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.Text(), &unused);
    const CMemBlock versionInfo(size);
    if (!versionInfo || !GetFileVersionInfoW(path.Text(), 0, size, versionInfo.Data()))
        return std::nullopt;
    const auto* translation = QueryVersionValue<VersionTranslation>(versionInfo, L"\\VarFileInfo\\Translation");
    CStrBufW key;
    if (!translation ||
        !StrBufFormatW(key, L"\\StringFileInfo\\%04x%04x\\%s", translation->language, translation->codePage, name))
        return std::nullopt;
    return CStrBufW(QueryVersionValue<wchar_t>(versionInfo, key.Text()));
}

bool GetModuleFileVersion(CStrBufW& version, HMODULE module)
{
    version.Free();
    const std::optional<CStrBufW> text = GetModuleVersionText(module, L"FileVersion");
    if (!text)
        return false;
    VersionParts parts;
    ParseVersionString(text->Text(), parts);
    return StrBufFormatW(version, L"%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
}

UniqueModule LoadLibraryFromModuleDir(const wchar_t* file, HMODULE module)
{
    // The current directory is the host's: it is only changed when it can be put back.
    wchar_t previous[kLongestPath];
    const DWORD length = GetCurrentDirectoryW(kLongestPath, previous);
    const bool moved = length != 0 && length < kLongestPath && SetCurrentDirectoryW(GetModuleFolder(module).Text());
    UniqueModule library(LoadLibraryW(file));
    if (moved)
        SetCurrentDirectoryW(previous);
    return library;
}
