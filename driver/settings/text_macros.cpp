#include "driver/settings/text_macros.h"

#include "driver/registry/environment.h"
#include "foundation/flags.h"
#include "foundation/text/ascii.h"

#include <lmcons.h>

namespace
{

using enum TextMacro;

// In the order of TextMacro.
constexpr struct
{
    const wchar_t* name;
    const wchar_t* menuText;
} kMacros[] = {
    {L"AppName", L"&Application Name"},
    {L"DocName", L"Document &Name"},
    {L"DocPath", L"Document &Path"},
    {L"Date", L"&Date"},
    {L"Year", L"&Year"},
    {L"Month", L"&Month"},
    {L"Day", L"D&ay"},
    {L"Time", L"&Time"},
    {L"Hour", L"&Hour"},
    {L"Minute", L"M&inute"},
    {L"Second", L"&Seconds"},
    {L"Computer", L"Computer Name"},
    {L"User", L"User Name"},
    {L"Page", L"Page Number"},
    {L"Pages", L"Pages &Count"},
    {L"Env", L"Environment Variable"},
};
static_assert(std::size(kMacros) == ToUnderlying(Env) + 1);

constexpr std::optional<TextMacro> kLine;
constexpr std::optional<TextMacro> kMenu[] = {
    AppName, DocName, DocPath, kLine, Date,  Year,  Month,    Day,  kLine, Time, Hour,
    Minute,  Second,  kLine,   Page,  Pages, kLine, Computer, User, kLine, Env,
};
constexpr uint32_t kFirstMenuCommand = 1;

// A null time is the present to both calls. No picture means the locale's short date, or its time.
CStrBufW FormatMoment(decltype(GetDateFormatW)& format, const SYSTEMTIME* time, const wchar_t* picture)
{
    const DWORD flags = &format == &GetDateFormatW && !picture ? DATE_SHORTDATE : 0;
    CStrBufW text;
    const int size = format(LOCALE_USER_DEFAULT, flags, time, picture, nullptr, 0);
    if (size <= 0 || Failed(text.Reserve(size)) ||
        !format(LOCALE_USER_DEFAULT, flags, time, picture, text.Data(), size))
        return {};
    text.SetLength();
    return text;
}

const wchar_t* PictureFor(LCTYPE setting, const wchar_t* whenZero, const wchar_t* otherwise)
{
    wchar_t value[4] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, setting, value, std::size(value));
    return TextView(value) == L"0" ? whenZero : otherwise;
}

template <DWORD MaxLength>
CStrBufW QueryName(BOOL(WINAPI& query)(wchar_t*, DWORD*))
{
    wchar_t name[MaxLength + 1];
    DWORD size = std::size(name);
    return query(name, &size) ? name : nullptr;
}

CStrBufW LookUpVariable(const wchar_t* name, std::wstring_view order)
{
    for (const wchar_t letter : order)
    {
        const wchar_t source = ToAsciiUpper(letter);
        CStrBufW value = source == L'A'   ? ReadProcessEnvironmentValue(name)
                         : source == L'U' ? ReadEnvironmentValue(name, DriverHive::User)
                         : source == L'M' ? ReadEnvironmentValue(name, DriverHive::Machine)
                                          : CStrBufW();
        if (!value.IsEmpty())
            return value;
    }
    return {};
}

CStrBufW ValueOf(TextMacro macro, const MacroValues& values, const wchar_t* parameter)
{
    switch (macro)
    {
    case AppName:
        return values.appName ? values.appName : L"WINWORD";
    case DocName:
        return values.docName ? values.docName : L"Document";
    case DocPath:
        return values.docPath ? values.docPath : L"C:\\My Documents";
    case Date:
        return FormatMoment(GetDateFormatW, values.time, parameter);
    case Year:
        return FormatMoment(GetDateFormatW, values.time, PictureFor(LOCALE_ICENTURY, L"yy", L"yyyy"));
    case Month:
        return FormatMoment(GetDateFormatW, values.time, PictureFor(LOCALE_IMONLZERO, L"M", L"MM"));
    case Day:
        return FormatMoment(GetDateFormatW, values.time, PictureFor(LOCALE_IDAYLZERO, L"d", L"dd"));
    case Time:
        return FormatMoment(GetTimeFormatW, values.time, parameter);
    case Hour:
        return FormatMoment(GetTimeFormatW, values.time, PictureFor(LOCALE_ITLZERO, L"H", L"HH"));
    case Minute:
        return FormatMoment(GetTimeFormatW, values.time, PictureFor(LOCALE_ITLZERO, L"m", L"mm"));
    case Second:
        return FormatMoment(GetTimeFormatW, values.time, PictureFor(LOCALE_ITLZERO, L"s", L"ss"));
    case Computer:
        return QueryName<MAX_COMPUTERNAME_LENGTH>(GetComputerNameW);
    case User:
        return QueryName<UNLEN>(GetUserNameW);
    case Page:
        return FormatText(L"%d", values.page);
    case Pages:
        return values.pages < 1 ? L"?" : FormatText(L"%d", values.pages);
    case Env:
        return parameter ? LookUpVariable(parameter, values.envOrder ? values.envOrder : L"UAM") : CStrBufW();
    }
    return {};
}

enum ScanState : uint8_t
{
    Text,
    Percent,
    Opened,
    Closed,
    Colon,
    InName,
    InParam,
    NoMacro,
};

ScanState NextState(ScanState state, wchar_t c)
{
    constexpr std::wstring_view kMarks = L"%[]:";
    // clang-format off
    static constexpr ScanState kTransitions[][kMarks.size() + 1] = {
        //             %        [       ]        :        other
        /* Text    */ {Percent, Text,   Text,    Text,    Text},
        /* Percent */ {Text,    Opened, NoMacro, NoMacro, NoMacro},
        /* Opened  */ {Text,    Text,   Closed,  Colon,   InName},
        /* Closed  */ {Percent, Text,   Text,    Text,    Text},
        /* Colon   */ {Text,    Text,   Closed,  Text,    InParam},
        /* InName  */ {Text,    Text,   Closed,  Colon,   InName},
        /* InParam */ {InParam, Text,   Closed,  InParam, InParam},
    };
    // clang-format on
    return kTransitions[state][std::min(kMarks.find(c), kMarks.size())];
}

void AppendMacroItem(HMENU menu, TextMacro macro, const CUiLanguage* language)
{
    const wchar_t* text = kMacros[ToUnderlying(macro)].menuText;
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_ID | MIIM_DATA | MIIM_STRING;
    item.wID = kFirstMenuCommand + ToUnderlying(macro);
    item.dwItemData = ToUnderlying(macro);
    item.dwTypeData = const_cast<wchar_t*>(language ? language->Translate(text) : text);
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
}

} // namespace

CStrBufW ExpandTextMacros(const wchar_t* text, const MacroValues& values)
{
    CStrBufW out;
    CStrBufW name;
    CStrBufW parameter;
    ScanState state = Text;
    for (const wchar_t c : TextView(text))
    {
        state = NextState(state, c);
        switch (state)
        {
        case NoMacro:
            out.AppendChar(L'%');
            state = Text;
            [[fallthrough]];
        case Text:
            out.AppendChar(c);
            break;
        case Percent:
            name.Free();
            parameter.Free();
            break;
        case InName:
            name.AppendChar(c);
            break;
        case InParam:
            parameter.AppendChar(c);
            break;
        case Closed:
            out.Append(ExpandMacro(values, name, parameter.IsEmpty() ? nullptr : parameter.Text()));
            break;
        case Opened:
        case Colon:
            break;
        }
    }
    return out;
}

CStrBufW ExpandMacro(const MacroValues& values, std::wstring_view name, const wchar_t* parameter)
{
    for (uint32_t i = 0; i < std::size(kMacros); ++i)
    {
        if (EqualsIgnoringCase(kMacros[i].name, name))
            return ValueOf(TextMacro{i}, values, parameter);
    }
    return {};
}

const wchar_t* MacroName(TextMacro macro)
{
    return kMacros[ToUnderlying(macro)].name;
}

HMENU BuildMacroMenu(bool omitPageMacros, const CUiLanguage* language)
{
    const HMENU menu = CreatePopupMenu();
    for (const std::optional<TextMacro> entry : kMenu)
    {
        if (!entry)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else if (entry != Page || !omitPageMacros)
            AppendMacroItem(menu, *entry, language);
    }
    return menu;
}

std::optional<TextMacro> MacroOfMenuCommand(uint32_t command)
{
    const uint32_t index = command - kFirstMenuCommand;
    return index < std::size(kMacros) ? std::optional(TextMacro{index}) : std::nullopt;
}
