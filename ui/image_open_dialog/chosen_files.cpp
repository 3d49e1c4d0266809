#include "ui/image_open_dialog/chosen_files.h"

#include "foundation/windows/win32.h"

#include <shlwapi.h>

namespace
{

constexpr wchar_t kQuote = L'"';

const wchar_t* TextAfter(const wchar_t* text)
{
    return text + std::wstring_view(text).size() + 1;
}

std::wstring_view FirstName(std::wstring_view files)
{
    if (!files.starts_with(kQuote))
        return files;
    files.remove_prefix(1);
    return files.substr(0, files.find(kQuote));
}

bool TakePath(ChosenFiles& chosen, std::wstring_view path)
{
    const std::wstring_view folder = FolderPartOf(path);
    return Succeeded(chosen.folder.Assign(folder)) && Succeeded(chosen.files.Assign(path.substr(folder.size())));
}

bool TakeFolderAndNames(ChosenFiles& chosen, const wchar_t* buffer)
{
    for (const wchar_t* name = TextAfter(buffer); *name; name = TextAfter(name))
    {
        if (Failed(chosen.files.Append(chosen.files.IsEmpty() ? L"\"" : L" \"")) || Failed(chosen.files.Append(name)) ||
            Failed(chosen.files.AppendChar(kQuote)))
            return false;
    }
    return Succeeded(chosen.folder.Assign(buffer)) && EnsureTrailingSeparator(chosen.folder);
}

} // namespace

CStrBufW ChosenFiles::FirstPath() const
{
    // Among several names, a shortcut comes as the full path of its target.
    const CStrBufW name(FirstName(files));
    return name.IsEmpty() || !PathIsRelativeW(name.Text()) ? name : StrBufConcatW(folder, name);
}

std::optional<ChosenFiles> ParseFileBuffer(const wchar_t* buffer, bool multiSelect)
{
    ChosenFiles chosen;
    const bool several = multiSelect && *TextAfter(buffer);
    if (several ? TakeFolderAndNames(chosen, buffer) : TakePath(chosen, buffer))
        return chosen;
    return std::nullopt;
}

std::wstring_view FolderPartOf(std::wstring_view path)
{
    const size_t separator = path.find_last_of(L"\\/");
    return separator == path.npos ? std::wstring_view() : path.substr(0, separator + 1);
}

bool EnsureTrailingSeparator(CStrBufW& folder)
{
    return FolderPartOf(folder) == folder.View() || Succeeded(folder.AppendChar(L'\\'));
}
