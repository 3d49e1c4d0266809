#include "foundation/language/lang_manager.h"

#include "foundation/result.h"
#include "foundation/text/ascii.h"
#include "foundation/windows/modules.h"

namespace
{

bool IsPasswordField(HWND window)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return EqualsIgnoringCase(className, L"Edit") && (GetWindowLongW(window, GWL_STYLE) & ES_PASSWORD);
}

CStrBufW WindowText(HWND window)
{
    CStrBufW text;
    if (Succeeded(text.Reserve(GetWindowTextLengthW(window))))
        text.SetLength(GetWindowTextW(window, text.Data(), text.Capacity()));
    return text;
}

CStrBufW MenuItemText(HMENU menu, int position)
{
    CStrBufW text;
    if (Succeeded(text.Reserve(GetMenuStringW(menu, position, nullptr, 0, MF_BYPOSITION))))
        text.SetLength(GetMenuStringW(menu, position, text.Data(), text.Capacity(), MF_BYPOSITION));
    return text;
}

} // namespace

void CLangManager::Lang_Init(const wchar_t* folder, const wchar_t* productId)
{
    m_folder = folder && *folder ? CStrBufW(folder) : GetModuleFolder(ThisModule());
    if (!m_folder.IsEmpty() && !m_folder.View().ends_with(L'\\'))
        m_folder.AppendChar(L'\\');
    StrCopyNW(m_productId, productId);
}

uint32_t CLangManager::Lang_ScanFiles()
{
    m_files.clear();
    m_current = kBuiltInLanguage;
    // Without a folder the search would take its files from the host's current directory.
    if (!m_folder.View().ends_with(L'\\'))
        return 0;

    WIN32_FIND_DATAW found;
    const UniqueFind search(NullIfInvalid(FindFirstFileW(FormatText(L"%s*.qll", m_folder.Text()).Text(), &found)));
    for (bool more = static_cast<bool>(search); more; more = FindNextFileW(search.Get(), &found))
        AddFile(found.cFileName);
    return Lang_GetCount();
}

void CLangManager::AddFile(const wchar_t* name)
{
    CLangFile file(StrBufConcatW(m_folder, name));
    const CLangFile::Header& header = file.GetHeader();
    if (header.langId == CLangFile::kNoLanguage || header.productId.IsEmpty() ||
        !EqualsIgnoringCase(header.productId, m_productId) || IndexOf(header.langId) != kBuiltInLanguage)
        return;
    CatchOutOfMemory(false, [&] {
        m_files.push_back(std::move(file));
        return true;
    });
}

const CLangFile* CLangManager::FileAt(int32_t index) const
{
    return static_cast<uint32_t>(index) < Lang_GetCount() ? &m_files[index] : nullptr;
}

int32_t CLangManager::IndexOf(uint32_t langId) const
{
    const auto found =
        std::ranges::find(m_files, langId, [](const CLangFile& file) { return file.GetHeader().langId; });
    return found == m_files.end() ? kBuiltInLanguage : static_cast<int32_t>(found - m_files.begin());
}

uint32_t CLangManager::Lang_GetId(int32_t index) const
{
    const CLangFile* file = FileAt(index);
    return file ? file->GetHeader().langId : CLangFile::kNoLanguage;
}

const wchar_t* CLangManager::Lang_GetName(int32_t index) const
{
    const CLangFile* file = FileAt(index);
    return file ? file->GetHeader().langName.Text() : nullptr;
}

const char* CLangManager::Lang_GetNameA(int32_t index) const
{
    const CLangFile* file = FileAt(index);
    return file ? file->GetHeader().langNameA.Text() : nullptr;
}

bool CLangManager::Lang_Select(int32_t index)
{
    index = std::max(index, kBuiltInLanguage);
    if (index != kBuiltInLanguage && !FileAt(index))
        return false;
    if (index == m_current)
        return true;
    if (m_current != kBuiltInLanguage)
        m_files[m_current].DropEntries();
    m_current = index;
    if (m_current != kBuiltInLanguage)
        m_files[m_current].LoadEntries();
    return true;
}

bool CLangManager::Lang_SelectById(uint32_t langId)
{
    const int32_t index = IndexOf(langId);
    return index != kBuiltInLanguage && Lang_Select(index);
}

const wchar_t* CLangManager::Lang_GetString(const wchar_t* text) const
{
    const wchar_t* translation = m_current == kBuiltInLanguage ? nullptr : m_files[m_current].Find(TextView(text));
    return translation ? translation : text;
}

const char* CLangManager::Lang_TranslateA(const char* text)
{
    const char* translation = m_current == kBuiltInLanguage ? nullptr : m_files[m_current].FindAnsi(TextView(text));
    return translation ? translation : text;
}

bool CLangManager::Lang_TranslateWindow(HWND window, bool withChildren) const
{
    if (!IsWindow(window))
        return false;
    for (HWND child = withChildren ? GetWindow(window, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT))
        Lang_TranslateWindow(child, true);
    if (IsPasswordField(window))
        return true;

    const CStrBufW text = WindowText(window);
    if (const wchar_t* translation = Lang_GetString(text.Text()); translation != text.Text())
        SetWindowTextW(window, translation);
    return true;
}

void CLangManager::Lang_TranslateMenu(HMENU menu) const
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
    {
        const CStrBufW text = MenuItemText(menu, position);
        if (const wchar_t* translation = Lang_GetString(text.Text()); translation != text.Text())
        {
            const MENUITEMINFOW item{
                .cbSize = sizeof(item), .fMask = MIIM_STRING, .dwTypeData = const_cast<wchar_t*>(translation)};
            SetMenuItemInfoW(menu, position, TRUE, &item);
        }
        if (const HMENU submenu = GetSubMenu(menu, position))
            Lang_TranslateMenu(submenu);
    }
}
