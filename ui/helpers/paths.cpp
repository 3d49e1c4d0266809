#include "ui/helpers/paths.h"

#include "foundation/scope_exit.h"
#include "foundation/text/str_buf.h"

#include <shlobj.h>

namespace
{

constexpr size_t kDriveRootLength = 3; // C:\ and the like
constexpr size_t kServerNameStart = 2;

// Where the first name below \\server\share\ starts; npos when the path does not get that far.
size_t SkipShare(std::wstring_view path)
{
    size_t position = kServerNameStart;
    for (int names = 0; names < 2; ++names)
    {
        const size_t end = path.find(L'\\', position);
        if (end == path.npos || end == position)
            return path.npos;
        position = end + 1;
    }
    return position;
}

bool EnsureDirectory(std::wstring_view path)
{
    wchar_t terminated[MAX_PATH] = {};
    if (path.size() >= MAX_PATH)
        return false;
    path.copy(terminated, path.size());
    if (CreateDirectoryW(terminated, nullptr))
        return true;
    const DWORD attributes = GetFileAttributesW(terminated);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

bool CreateDirectoryTree(const wchar_t* path)
{
    const std::wstring_view text = TextView(path);
    if (text.size() < 2 || (text[1] != L':' && text[0] != L'\\'))
        return true;

    bool hasFolder = false;
    const size_t start = text[1] == L':' ? kDriveRootLength : SkipShare(text);
    for (size_t end = text.find(L'\\', start); end != text.npos; end = text.find(L'\\', end + 1))
    {
        const std::wstring_view folder = text.substr(0, end);
        if (folder.ends_with(L':'))
            continue;
        if (!EnsureDirectory(folder))
            return false;
        hasFolder = true;
    }
    return hasFolder;
}

UniqueItemIdList ParseShellPath(const wchar_t* path)
{
    IShellFolder* desktop = nullptr;
    CStrBufW writable = path;
    if (writable.IsEmpty() || FAILED(SHGetDesktopFolder(&desktop)))
        return {};
    const ScopeExit release([desktop] { desktop->Release(); });

    LPITEMIDLIST items = nullptr;
    ULONG eaten = 0;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, writable.Data(), &eaten, &items, nullptr)))
        return {};
    return UniqueItemIdList(items);
}
