#include "foundation/language/lang_file.h"

#include "foundation/memory/array.h"
#include "foundation/system/file.h"
#include "foundation/text/ascii.h"
#include "foundation/text/conversion.h"

namespace
{

using Text = std::wstring_view;

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr Text kBlanks = L" \t";
constexpr Text kLineBreaks = L"\r\n";

// The text after the byte-order mark, up to the first NUL; empty when the file is no UTF-16 text.
Text ReadText(const wchar_t* path, CArray<wchar_t>& storage)
{
    CFile file;
    if (Failed(file.Open(path, FileDisposition::OpenExisting, false, FileShare::Read, FileAttributes::Normal)))
        return {};
    const StreamResult size = file.GetSize();
    if (Failed(size) || !storage.Resize(static_cast<uint64_t>(size.Value()) / sizeof(wchar_t)))
        return {};
    const MutableByteSpan bytes(reinterpret_cast<uint8_t*>(storage.Data()), storage.Span().size_bytes());
    if (file.ReadAt(0, bytes).Value() != static_cast<int64_t>(bytes.size()) || storage.IsEmpty() ||
        storage[0] != kByteOrderMark)
        return {};
    const Text text(storage.Data() + 1, storage.Count() - 1);
    return text.substr(0, text.find(L'\0'));
}

Text TakeUpTo(Text& text, Text stops)
{
    const Text taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

void SkipAnyOf(Text& text, Text set)
{
    text.remove_prefix(std::min(text.find_first_not_of(set), text.size()));
}

// Skips blanks and then the character, if it is there.
bool Accept(Text& text, wchar_t character)
{
    SkipAnyOf(text, kBlanks);
    if (!text.starts_with(character))
        return false;
    text.remove_prefix(1);
    return true;
}

Text WithoutComment(Text line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line.substr(i).starts_with(L"\\\"") || (quoted && line[i] == L'\\'))
            ++i;
        else if (line[i] == L'"')
            quoted = !quoted;
        else if (line[i] == L';' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

Text WithoutQuotes(Text value)
{
    if (value.starts_with(L'"'))
        value.remove_prefix(1);
    if (value.ends_with(L'"'))
        value.remove_suffix(1);
    return value;
}

uint32_t ParseLanguageId(Text value)
{
    if (value.starts_with(L"0x") || value.starts_with(L"0X"))
        value.remove_prefix(2);
    uint32_t id = 0;
    for (; !value.empty() && HexDigitValue(value.front()) >= 0; value.remove_prefix(1))
        id = id * 16 + static_cast<uint32_t>(HexDigitValue(value.front()));
    return id;
}

wchar_t Unescape(wchar_t character)
{
    return character == L'n' ? L'\n' : character == L'r' ? L'\r' : character == L't' ? L'\t' : character;
}

// Takes the text up to and including the closing quote, which may be missing.
CStrBufW TakeQuoted(Text& line)
{
    CStrBufW text;
    if (Failed(text.Reserve(static_cast<int32_t>(line.size()))))
        throw std::bad_alloc();
    size_t i = 0;
    for (; i < line.size() && line[i] != L'"'; ++i)
    {
        if (line[i] != L'\\')
            text.AppendChar(line[i]);
        else if (++i < line.size())
            text.AppendChar(Unescape(line[i]));
    }
    line.remove_prefix(std::min(i + 1, line.size()));
    return text;
}

} // namespace

CLangFile::CLangFile(CStrBufW path) : m_path(std::move(path))
{
    Parse(false);
    m_header.langNameA = StrBufWideToAnsi(m_header.langName);
}

void CLangFile::LoadEntries()
{
    DropEntries();
    const bool loaded = CatchOutOfMemory(false, [this] {
        Parse(true);
        SortEntries();
        return true;
    });
    if (!loaded)
        DropEntries();
}

void CLangFile::DropEntries()
{
    m_entries = Vector<LangEntry>();
    m_ansiIndex = Vector<uint32_t>();
}

void CLangFile::Parse(bool withEntries)
{
    CArray<wchar_t> storage;
    for (Text text = ReadText(m_path.Text(), storage); !text.empty(); SkipAnyOf(text, kLineBreaks))
    {
        Text line = WithoutComment(TakeUpTo(text, kLineBreaks));
        if (!withEntries && Accept(line, L'$'))
            ParseHeaderLine(line);
        else if (withEntries && Accept(line, L'"'))
            ParseEntryLine(line);
    }
}

void CLangFile::ParseHeaderLine(Text line)
{
    static constexpr std::pair<Text, CStrBufW Header::*> kTextKeys[] = {
        {L"langname", &Header::langName},
        {L"productID", &Header::productId},
        {L"flag", &Header::flag},
        {L"tipsfile", &Header::tipsFile},
    };

    const Text key = TakeUpTo(line, L" \t=");
    if (!Accept(line, L'='))
        return;
    SkipAnyOf(line, kBlanks);
    const Text value = TakeUpTo(line, kBlanks);
    if (value.empty())
        return;

    if (EqualsIgnoringCase(key, L"langid"))
        m_header.langId = ParseLanguageId(value);
    for (const auto& [name, field] : kTextKeys)
    {
        if (EqualsIgnoringCase(key, name))
            (m_header.*field).Assign(WithoutQuotes(value));
    }
}

void CLangFile::ParseEntryLine(Text line)
{
    CStrBufW key = TakeQuoted(line);
    if (!key.IsEmpty() && Accept(line, L'=') && Accept(line, L'"'))
        m_entries.push_back({.key = std::move(key), .text = TakeQuoted(line)});
}

// Of equal keys the first in the file stays.
void CLangFile::SortEntries()
{
    Vector<LangEntry*> order;
    for (LangEntry& entry : m_entries)
        order.push_back(&entry);
    std::ranges::sort(order, {}, [](const LangEntry* entry) { return std::pair(entry->key.View(), entry); });

    Vector<LangEntry> sorted;
    sorted.reserve(order.size());
    for (LangEntry* entry : order)
    {
        if (sorted.empty() || sorted.back().key.View() != entry->key.View())
            sorted.push_back(std::move(*entry));
    }
    m_entries = std::move(sorted);
}

const wchar_t* CLangFile::Find(Text key) const
{
    const auto found =
        std::ranges::lower_bound(m_entries, key, {}, [](const LangEntry& entry) { return entry.key.View(); });
    return found != m_entries.end() && found->key.View() == key ? found->text.Text() : nullptr;
}

void CLangFile::BuildAnsiIndex()
{
    Vector<uint32_t> index;
    index.reserve(m_entries.size());
    for (LangEntry& entry : m_entries)
    {
        entry.keyA = StrBufWideToAnsi(entry.key);
        entry.textA = StrBufWideToAnsi(entry.text);
        if (entry.keyA.IsEmpty() || entry.textA.IsEmpty() != entry.text.IsEmpty())
            throw std::bad_alloc();
        index.push_back(static_cast<uint32_t>(index.size()));
    }

    // Keys that the code page cannot tell apart find the first of them.
    std::ranges::sort(index, {}, [this](uint32_t i) { return std::pair(m_entries[i].keyA.View(), i); });
    m_ansiIndex = std::move(index);
}

const char* CLangFile::FindAnsi(std::string_view key)
{
    return CatchOutOfMemory<const char*>(nullptr, [&]() -> const char* {
        if (m_ansiIndex.empty())
            BuildAnsiIndex();
        const auto keyOf = [this](uint32_t i) { return m_entries[i].keyA.View(); };
        const auto found = std::ranges::lower_bound(m_ansiIndex, key, {}, keyOf);
        return found != m_ansiIndex.end() && keyOf(*found) == key ? m_entries[*found].textA.Text() : nullptr;
    });
}
