#include "foundation/windows/folders.h"

#include "foundation/text/ascii.h"
#include "foundation/windows/com.h"

#include <shlobj.h>

namespace
{

struct FolderMacro
{
    std::wstring_view name;
    StandardFolder folder;
};

// Of two macros for the same folder the first is used.
constexpr FolderMacro kFolderMacros[] = {
    {L"%Desktop%", StandardFolder::Desktop},
    {L"%MyDocuments%", StandardFolder::MyDocuments},
    {L"%MyPictures%", StandardFolder::MyPictures},
    {L"%Favorites%", StandardFolder::Favorites},
    {L"%Temp%", StandardFolder::Temp},
    {L"%Tmp%", StandardFolder::Tmp},
};

// Empty when the result is longer than a path.
CStrBufW ExpandEnvironmentText(const wchar_t* text)
{
    wchar_t expanded[MAX_PATH + 1];
    const DWORD size = ExpandEnvironmentStringsW(text, expanded, std::size(expanded));
    return size != 0 && size <= std::size(expanded) ? CStrBufW(expanded) : CStrBufW();
}

CStrBufW FolderOfMacro(std::wstring_view macro)
{
    if (CStrBufW variable = ExpandEnvironmentText(CStrBufW(macro).Text()); !variable.IsEmpty() && variable[0] != L'%')
        return variable;
    const auto found = std::ranges::find_if(
        kFolderMacros, [&](const FolderMacro& known) { return EqualsIgnoringCase(known.name, macro); });
    return GetStandardFolder(found == std::end(kFolderMacros) ? StandardFolder::MyDocuments : found->folder);
}

bool IsInFolder(std::wstring_view path, std::wstring_view folder)
{
    return !folder.empty() && path.starts_with(folder) &&
           (path.size() == folder.size() || folder.back() == L'\\' || path[folder.size()] == L'\\');
}

} // namespace

CStrBufW GetSpecialFolderText(int csidl)
{
    const ScopedCom com;
    LPITEMIDLIST location = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &location)))
        return {};
    const UniqueCoTaskMem<void> owner(location);
    wchar_t path[MAX_PATH];
    return SHGetPathFromIDListW(location, path) ? CStrBufW(path) : CStrBufW();
}

CStrBufW GetStandardFolder(StandardFolder folder)
{
    switch (folder)
    {
    case StandardFolder::Desktop:
        return GetSpecialFolderText(CSIDL_DESKTOPDIRECTORY);
    case StandardFolder::MyDocuments:
        return GetSpecialFolderText(CSIDL_PERSONAL);
    case StandardFolder::MyPictures:
        return GetSpecialFolderText(CSIDL_MYPICTURES);
    case StandardFolder::Favorites:
        return GetSpecialFolderText(CSIDL_FAVORITES);
    case StandardFolder::Temp:
        return ExpandEnvironmentText(L"%TEMP%");
    default:
        return folder >= StandardFolder::Tmp ? ExpandEnvironmentText(L"%TMP%") : CStrBufW();
    }
}

CStrBufW ExpandFolderMacro(const wchar_t* path)
{
    const std::wstring_view text = TextView(path);
    if (text.empty())
        return GetStandardFolder(StandardFolder::MyDocuments);
    if (text.front() != L'%')
        return CStrBufW(text);

    const size_t macroLength = std::min(text.find(L'%', 1), text.size() - 1) + 1;
    CStrBufW folder = FolderOfMacro(text.substr(0, macroLength));
    std::wstring_view rest = text.substr(macroLength);
    if (rest.empty())
        return folder;
    if (rest.front() == L'\\')
        rest.remove_prefix(1);
    if (!folder.IsEmpty() && !folder.View().ends_with(L'\\') && Failed(folder.AppendChar(L'\\')))
        return {};
    return StrBufConcatW(folder, rest);
}

CStrBufW CollapseFolderMacro(const wchar_t* path)
{
    const std::wstring_view text = TextView(path);
    std::wstring_view bestMacro;
    size_t bestLength = 0;
    for (const FolderMacro& macro : kFolderMacros)
    {
        const CStrBufW folder = GetStandardFolder(macro.folder);
        if (folder.View().size() > bestLength && IsInFolder(text, folder))
        {
            bestMacro = macro.name;
            bestLength = folder.View().size();
        }
    }
    return StrBufConcatW(bestMacro, text.substr(bestLength));
}
