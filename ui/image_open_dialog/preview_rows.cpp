#include "ui/image_open_dialog/preview_rows.h"

#include "foundation/windows/handles.h"
#include "imaging/registry/img_lib.h"
#include "ui/helpers/translation.h"

namespace
{

constexpr UINT kSimpleBeep = 0xFFFFFFFF;
constexpr int kTimePartSize = 64;

CStrBufW FormatFileTime(const FILETIME& time)
{
    FILETIME localTime;
    SYSTEMTIME local;
    if (!FileTimeToLocalFileTime(&time, &localTime) || !FileTimeToSystemTime(&localTime, &local))
        return {};
    wchar_t date[kTimePartSize] = {};
    wchar_t clock[kTimePartSize] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, kTimePartSize - 1);
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &local, nullptr, clock, kTimePartSize - 1);
    return FormatText(L"%s %s", date, clock);
}

const wchar_t* NameOfValue(const FormatParamEntry& entry, uint32_t value)
{
    const std::span names(static_cast<const NamedValue*>(entry.values), entry.count);
    const auto found = std::ranges::find_if(names, [value](const NamedValue& named) { return named.value == value; });
    return found == names.end() ? nullptr : found->name;
}

const RegisteredFormat* FormatOf(const CImagePage& page)
{
    if (const std::optional<uint32_t> id = PropList_GetInt(page.info.properties, kPropFormat))
        return ImgLib_FindFormat(ImgLib(), *id);
    MessageBeep(kSimpleBeep);
    return nullptr;
}

void AddPropertyRows(ResultListView& list, const CImagePage& page, DescribeParamsFunction describe,
                     const CUiLanguage* language)
{
    const uint32_t size = describe ? describe(nullptr, 0, ParamSide::Reader) : 0;
    const CMemBlock block(size);
    if (!block)
        return;
    describe(block.Data(), size, ParamSide::Reader);
    for (const FormatParamEntry& entry : ParamBlockEntries(block.Data()))
    {
        if (const CStrBufW value = FormatProperty(page, entry, language); !value.IsEmpty())
            list.AddRow(Translate(language, entry.name), value.Text());
    }
}

} // namespace

PathKind AddFileRows(ResultListView& list, const wchar_t* path, const CUiLanguage* language)
{
    WIN32_FIND_DATAW found;
    if (!UniqueFind(NullIfInvalid(FindFirstFileW(path, &found))))
        return PathKind::Missing;

    const bool isFolder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    list.AddRow(Translate(language, L"Name"), found.cFileName);
    if (isFolder)
    {
        list.AddRow(Translate(language, L"Type"), Translate(language, L"Folder"));
        list.AddRow(Translate(language, L"Path"), path);
    }
    else
    {
        const ULARGE_INTEGER size = {{found.nFileSizeLow, found.nFileSizeHigh}};
        list.AddRow(Translate(language, L"File Size"),
                    FormatText(L"%I64d %s", size.QuadPart, Translate(language, L"byte(s)")).Text());
    }
    list.AddRow(Translate(language, L"Modified"), FormatFileTime(found.ftLastWriteTime).Text());
    return isFolder ? PathKind::Folder : PathKind::File;
}

void AddImageRows(ResultListView& list, const CImageFile& reader, const CUiLanguage* language)
{
    if (reader.pages.IsEmpty())
        return;
    const CImagePage& page = *reader.pages[0];
    const RegisteredFormat* const format = FormatOf(page);
    if (format)
        list.AddRow(Translate(language, L"File Type"), Translate(language, format->descriptor.longName));
    list.AddBlankRow();
    list.AddRow(Translate(language, L"Dimensions"), FormatText(L"%dx%d", page.info.Width(), page.info.Height()).Text());
    if (!format)
        return;
    if (HasFlag(format->descriptor.flags, FormatFlags::MultiPage))
        list.AddRow(Translate(language, L"Pages"), FormatText(L"%d", reader.pages.Count()).Text());
    AddPropertyRows(list, page, format->descriptor.describeParams, language);
}

CStrBufW FormatProperty(const CImagePage& page, const FormatParamEntry& entry, const CUiLanguage* language)
{
    const PropList& properties = page.info.properties;
    const std::optional<uint32_t> integer = PropList_GetInt(properties, entry.key);
    switch (entry.type)
    {
    case PropType::Bytes:
    case PropType::UInt16:
    case PropType::Int:
    case PropType::IntRange:
        return integer ? FormatText(L"%d", *integer) : CStrBufW();
    case PropType::Text:
    {
        const CStrBufW* const text = PropList_GetText(properties, entry.key);
        return text && !text->IsEmpty() ? Translate(language, text->Text()) : nullptr;
    }
    case PropType::Double:
    {
        const std::optional<double> real = PropList_GetDouble(properties, entry.key);
        return real ? FormatText(L"%.3f", *real) : CStrBufW();
    }
    case PropType::NamedValues:
    {
        const wchar_t* const name = integer ? NameOfValue(entry, *integer) : nullptr;
        return name ? Translate(language, name) : nullptr;
    }
    default:
        return {};
    }
}
