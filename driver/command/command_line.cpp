#include "driver/command/command_line.h"

#include "foundation/text/ascii.h"
#include "foundation/text/conversion.h"

namespace
{

constexpr std::wstring_view kBlanks = L" \t";

// An argument is never longer than its spelling, so it can be written over it.
class ArgumentScanner
{
public:
    explicit ArgumentScanner(CStrBufW& line) : m_rest(line), m_out(line.Data()) {}

    // False at the end of the line.
    bool SkipBlanks()
    {
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kBlanks), m_rest.size()));
        return !m_rest.empty();
    }

    // The first argument has the place of a program's path, which knows no escapes.
    std::wstring_view TakeArgument(bool isFirst)
    {
        const wchar_t* start = m_out;
        while (!m_rest.empty() && (m_quoted || kBlanks.find(m_rest.front()) == kBlanks.npos))
        {
            if (m_rest.front() == L'"')
                TakeQuote(isFirst);
            else if (m_rest.front() == L'\\' && !isFirst)
                TakeBackslashes();
            else
                Copy(1);
        }
        return {start, m_out};
    }

private:
    void Copy(size_t count)
    {
        for (const wchar_t c : m_rest.substr(0, count))
            *m_out++ = c;
        m_rest.remove_prefix(count);
    }

    void TakeQuote(bool isFirst)
    {
        m_rest.remove_prefix(1);
        if (m_quoted && !isFirst && m_rest.starts_with(L'"'))
            Copy(1);
        m_quoted = !m_quoted;
    }

    // Before a quote each pair is one backslash, and an odd one makes the quote a plain character.
    void TakeBackslashes()
    {
        const size_t count = std::min(m_rest.find_first_not_of(L'\\'), m_rest.size());
        if (!m_rest.substr(count).starts_with(L'"'))
            return Copy(count);
        m_rest.remove_prefix(count - count / 2);
        Copy(count / 2 + count % 2);
    }

    std::wstring_view m_rest;
    wchar_t* m_out;
    bool m_quoted = false;
};

bool TakePrefix(std::wstring_view& text, std::wstring_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

bool SplitCommandLine(CStrBufW& line, CArray<std::wstring_view>& arguments)
{
    ArgumentScanner scanner(line);
    for (bool isFirst = true; isFirst || scanner.SkipBlanks(); isFirst = false)
    {
        if (!arguments.Append(scanner.TakeArgument(isFirst)))
            return false;
    }
    return true;
}

bool CCmdLineParser::ParseCommandLine(const char* line)
{
    // Converted first, since the second byte of a double-byte character can look like a backslash.
    CStrBufW wideLine;
    CArray<std::wstring_view> arguments;
    if (Failed(StrBufAppendAnsiAsWide(wideLine, line)) || !SplitCommandLine(wideLine, arguments))
        return false;
    return std::ranges::all_of(arguments, [this](std::wstring_view argument) {
        const bool isFlag = TakePrefix(argument, L"-") || TakePrefix(argument, L"/");
        return !isFlag || ParseParam(argument);
    });
}

bool CCmdLineParser::ParseParam(std::wstring_view flag)
{
    asDefault |= EqualsIgnoringCase(flag, L"AsDefault");
    forUser |= EqualsIgnoringCase(flag, L"ForUser");
    if (TakePrefix(flag, L"PrinterName:"))
        return Succeeded(printerName.Assign(flag));

    const CommandMode verb = TakePrefix(flag, L"InstallProfile:")  ? CommandMode::InstallProfile
                             : TakePrefix(flag, L"SetDefProfile:") ? CommandMode::SetDefaultProfile
                                                                   : CommandMode::None;
    if (verb == CommandMode::None)
        return true;
    if (!flag.empty())
        mode = verb;
    return Succeeded(profile.Assign(flag));
}
