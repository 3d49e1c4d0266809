// Translates the built-in English texts, looked up by their wording, through the language files of one folder.
// There is no lock: a selection must not overlap a lookup on another thread.
#pragma once

#include "foundation/language/lang_file.h"

class CLangManager : public CMemObject
{
public:
    static constexpr int32_t kBuiltInLanguage = -1;

    // No folder means that of this module. Only files that name `productId` are listed.
    void Lang_Init(const wchar_t* folder, const wchar_t* productId);

    // Lists the languages anew, which makes the built-in texts current, and answers their number.
    uint32_t Lang_ScanFiles();

    uint32_t Lang_GetCount() const { return static_cast<uint32_t>(m_files.size()); }

    // CLangFile::kNoLanguage or null for an index that is out of range.
    uint32_t Lang_GetId(int32_t index) const;
    const wchar_t* Lang_GetName(int32_t index) const;
    const char* Lang_GetNameA(int32_t index) const;

    // Any negative index selects the built-in texts. False keeps the current language.
    bool Lang_Select(int32_t index);
    bool Lang_SelectById(uint32_t langId);

    // The translation, which is valid until the language changes, or else `text` itself.
    const wchar_t* Lang_GetString(const wchar_t* text) const;
    const char* Lang_TranslateA(const char* text);

    int32_t Current() const { return m_current; }
    const CStrBufW& Folder() const { return m_folder; }

private:
    static constexpr int kProductIdSize = 64;

    const CLangFile* FileAt(int32_t index) const;
    int32_t IndexOf(uint32_t langId) const;
    void AddFile(const wchar_t* name);

    wchar_t m_productId[kProductIdSize] = {};
    CStrBufW m_folder;
    Vector<CLangFile> m_files;
    int32_t m_current = kBuiltInLanguage;
};
