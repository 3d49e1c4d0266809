/*
 * Reads a picture, adjusts its properties to the format asked for, and writes it again. Encode
 * looks up the format and reports the result; EncodeFile opens the input, prepares each page
 * through SetParameters, and only then creates the output. The parameters come from three sources
 * in order of weight: the KEY=VALUE words, the few properties kept from the input, and the
 * writer's own defaults for whatever is still missing.
 */
#include "foundation/streams/file_stream.h"
#include "foundation/text/ascii.h"
#include "imaging/page/page_api.h"
#include "imaging/registry/image_file.h"
#include "tools/imgtool/commands.h"
#include "tools/imgtool/support/page_writer.h"

#include <cstdio>

namespace
{

constexpr size_t kCodeLength = 4;

// Padded with blanks.
uint32_t ToFourCc(std::wstring_view text)
{
    uint32_t code = 0;
    for (size_t i = 0; i < kCodeLength; ++i)
        code = code << 8 | static_cast<uint8_t>(i < text.size() ? ToAsciiUpper(text[i]) : L' ');
    return code;
}

bool IsTextKey(PropKey key)
{
    // Keys are grouped by their first two characters, the upper 16 bits. Those that share them
    // with the title or the make hold text.
    const auto prefixOf = [](PropKey code) { return code >> 16; };
    return prefixOf(key) == prefixOf(kPropTitle) || prefixOf(key) == prefixOf(kPropMake);
}

// The other properties describe the file that was read, and mean something else to another format.
void KeepPortableProperties(PropList& properties)
{
    PropList_RemoveIf(properties, [](PropKey key) { return !IsTextKey(key) && key != kPropDpiX && key != kPropDpiY; });
}

ResultCode SetProperty(PropList& properties, std::wstring_view assignment)
{
    const size_t equals = assignment.find(L'=');
    // Without an equals sign, find returns npos, the largest value, so this one test refuses that
    // as well as a key of more than four characters.
    if (equals > kCodeLength)
        return kImgInvalidArgument;
    const PropKey key = ToFourCc(assignment.substr(0, equals));
    // Runs to the end of the argument, whose terminating zero wcstod and PropList_SetText need;
    // the view must therefore reach to the end of a C string.
    const wchar_t* value = assignment.data() + equals + 1;
    if (IsTextKey(key))
        return PropList_SetText(properties, key, value) ? kOk : kImgOutOfMemory;

    wchar_t* end = nullptr;
    const double number = std::wcstod(value, &end);
    // The number must use up the whole value: an empty one and 9x are both refused.
    if (end == value || *end != L'\0')
        return kImgInvalidArgument;
    // Only gamma keeps its fraction; for the other numeric keys 2.7 is stored as 2.
    const bool stored = key == kPropGamma ? PropList_SetDouble(properties, key, number)
                                          : PropList_Set(properties, key, static_cast<int64_t>(number));
    return stored ? kOk : kImgOutOfMemory;
}

ImageType SuitableType(const FormatDescriptor& format, PixelFormat pixels)
{
    const auto found = std::ranges::find(format.writeTypes, pixels, &WriteType::format);
    // The first entry for this pixel format wins; without one, the format's general image type is
    // used.
    return found == format.writeTypes.end() ? format.writeImageType : found->type;
}

// Every default that a writer lists starts with its number.
void SetMissingDefaults(PropList& properties, std::span<const FormatParamEntry> table)
{
    for (const FormatParamEntry& entry : table)
    {
        if (entry.defaultValue && !PropList_Find(properties, entry.key))
            PropList_Set(properties, entry.key, LoadLe<uint32_t>(static_cast<const uint8_t*>(entry.defaultValue)));
        if (entry.type != PropType::NamedChoices)
            continue;
        for (const NamedChoice& choice : std::span(static_cast<const NamedChoice*>(entry.values), entry.count))
        {
            // Looked up after the default has been set, so that a choice made by default also
            // brings in the parameters that belong to it. Only the entries of the chosen value are
            // followed.
            if (PropList_GetInt(properties, entry.key) == uint32_t{choice.value})
                SetMissingDefaults(properties, {choice.entries, choice.count});
        }
    }
}

ResultCode SetParameters(PageInfo& page, const FormatDescriptor& format, Arguments assignments)
{
    // The order matters. Stripping comes first, or it would remove the assignments too; the image
    // type comes before the assignments, so that one of them can replace it; the defaults come
    // last and fill only the gaps.
    KeepPortableProperties(page.properties);
    PropList_SetAll(page.properties, {{kPropFormat, format.id}, {kPropImageType, SuitableType(format, page.format)}});
    for (const wchar_t* assignment : assignments)
        RETURN_IF_FAILED(SetProperty(page.properties, assignment));

    // The first call, without a buffer, asks for the size and the second fills it in. The block
    // has at least four bytes, all zero, so that it can be read even if the writer describes no
    // parameters.
    std::vector<uint8_t> block(
        std::max<size_t>(format.describeParams(nullptr, 0, ParamSide::Writer), sizeof(uint32_t)));
    format.describeParams(block.data(), block.size(), ParamSide::Writer);
    SetMissingDefaults(page.properties, ParamBlockEntries(block.data()));
    return kOk;
}

ResultCode EncodeFile(const wchar_t* input, const wchar_t* output, const RegisteredFormat& format,
                      Arguments assignments)
{
    CImageFile reader;
    RETURN_IF_FAILED(ImgFile_OpenPath(reader, input));
    const bool allPages = HasFlag(format.descriptor.flags, FormatFlags::MultiPage);
    // A format that holds a single page gets the first one. The span refers to the reader's pages,
    // so reader must outlive it.
    const auto pages = reader.pages.Span().first(allPages ? reader.pages.Count() : 1);
    for (CImagePage* page : pages)
    {
        if (page->info.format == PixelFormat::Vector)
            RETURN_IF_FAILED(Page_Convert(page, PixelFormat::Bgra32));
        RETURN_IF_FAILED(SetParameters(page->info, format.descriptor, assignments));
    }

    CFileStream file;
    // Opened only after all pages are prepared: CreateAlways empties an existing file, which a
    // mistyped parameter should not cost.
    RETURN_IF_FAILED(file.Open(output, FileDisposition::CreateAlways, StreamAccess::ReadWrite));
    const ResultCode result = WritePages(format.coder, pages, file);
    // Closed before a possible removal, since an open file may not be deletable.
    file.Close();
    if (Failed(result))
        RemoveFile(output);
    return result;
}

} // namespace

int Encode(Arguments arguments)
{
    if (arguments.size() < 3)
        return kExitUsage;
    const RegisteredFormat* format = ImgLib_FindFormat(ImgLib(), ToFourCc(arguments[2]));
    const bool writable = format && HasFlag(format->descriptor.flags, FormatFlags::Writable);
    // An unknown format and one that can only be read give the same error, before either file is
    // touched.
    const ResultCode result =
        writable ? EncodeFile(arguments[0], arguments[1], *format, arguments.subspan(3)) : kImgNotSupported;
    if (Succeeded(result))
        return kExitDone;
    std::fprintf(stderr, "imgtool: 0x%08X\n", ToUInt32(result));
    return kExitFailed;
}
