#include "foundation/language/lang_manager.h"

#include "foundation/result.h"
#include "foundation/text/ascii.h"
#include "foundation/windows/modules.h"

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
