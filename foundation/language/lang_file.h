// One language file: UTF-16 text with header lines ($langid = 407) and entry lines ("English" = "translation").
#pragma once

#include "foundation/memory/containers.h"
#include "foundation/memory/owned.h"
#include "foundation/text/str_buf.h"

struct LangEntry
{
    CStrBufW key;
    CStrBufW text;
    CStrBufA keyA; // these two are made for the first ANSI lookup
    CStrBufA textA;
};

class CLangFile
{
public:
    static constexpr uint32_t kNoLanguage = 0xFFFFFFFF;

    struct Header
    {
        uint32_t langId = kNoLanguage;
        CStrBufW langName;
        CStrBufA langNameA;
        CStrBufW flag;
        CStrBufW productId;
        CStrBufW tipsFile;
    };

    // Reads the header only. A file that is no language file has the id kNoLanguage.
    explicit CLangFile(CStrBufW path);

    const Header& GetHeader() const { return m_header; }

    // A file that can no longer be read has no entries.
    void LoadEntries();
    void DropEntries();

    // Null when the text has no entry.
    const wchar_t* Find(std::wstring_view key) const;
    const char* FindAnsi(std::string_view key);

private:
    void Parse(bool withEntries);
    void ParseHeaderLine(std::wstring_view line);
    void ParseEntryLine(std::wstring_view line);
    void SortEntries();
    void BuildAnsiIndex();

    CStrBufW m_path;
    Header m_header;
    Vector<LangEntry> m_entries;  // sorted by key
    Vector<uint32_t> m_ansiIndex; // into m_entries, sorted by ANSI key
};
