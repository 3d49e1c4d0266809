/*
 * Decodes one page of each given file into a PAM picture, and prints a line with the result for
 * each. Decode reads the arguments and prints; DecodeFile opens a file and finds out its format
 * and page count; DecodePage checks the page, decodes it and writes it. A failure travels back as
 * a result code in an Outcome, so one bad file does not stop the files after it.
 */
#include "foundation/system/file.h"
#include "foundation/windows/win32.h"
#include "imaging/page/page_api.h"
#include "imaging/registry/image_file.h"
#include "imaging/registry/img_lib.h"
#include "tools/imgtool/commands.h"
#include "tools/imgtool/pam_writer.h"
#include "tools/utf8.h"

#include <cstdio>
#include <string>

namespace
{

// A picture of a gigabyte: a damaged header must not fill the disk.
constexpr uint64_t kMostPixels = 1 << 28;

struct Outcome
{
    ResultCode result = kOk;
    std::string formatId = "-";
    uint32_t pageCount = 0;
};

ResultCode DecodePage(CImageFile& reader, uint32_t index, const std::wstring& picturePath)
{
    if (index >= reader.pages.Count())
        return kImgInvalidPageNumber;
    // Checked before the page is decoded. The product is taken in 64 bits, since 65536 * 65536
    // would come out as 0 in 32.
    if (const PageInfo& info = reader.pages[index]->info; uint64_t{info.Width()} * info.Height() > kMostPixels)
        return kImgTooLarge;

    // Where all pages are decoded at once, a failure that has left this page whole was another page's.
    const bool decodedAlone = reader.coder->readPage != nullptr;
    CImagePage* page = ImgFile_GetPage(reader, index);
    if (!page || (decodedAlone && Failed(reader.lastResult)))
        return reader.lastResult;

    if (page->info.format == PixelFormat::Vector)
        RETURN_IF_FAILED(Page_Convert(page, PixelFormat::Bgra32));
    if (const ResultCode written = WritePam(page->info, picturePath); Failed(written))
    {
        // Leaves no partial picture behind after a failed write.
        RemoveFile(picturePath.c_str());
        return written;
    }
    // A failure still recorded here belongs to another page, so this one counts as done. A success
    // code is passed on as it is.
    return Failed(reader.lastResult) ? kOk : reader.lastResult;
}

Outcome DecodeFile(const wchar_t* path, uint32_t index, const std::wstring& picturePath)
{
    CImageFile reader;
    const ResultCode opened = ImgFile_OpenPath(reader, path, OpenFlags::LeaveUndecoded);
    if (Failed(opened))
        return {opened};
    // A successful open returns the index of the format as its code, so this line must follow the
    // check for failure. The id has its first character in the highest byte; swapping the bytes
    // puts the characters into reading order in memory.
    const uint32_t id = ByteSwap(ImgLib().formats[ToUInt32(opened)]->descriptor.id);
    // Counted first, since a failure in a format that decodes all pages at once drops pages.
    const uint32_t pageCount = reader.pages.Count();
    return {DecodePage(reader, index, picturePath), std::string(AsText(BytesOf(id))), pageCount};
}

} // namespace

int Decode(Arguments arguments)
{
    uint32_t index = 0;
    if (arguments.size() >= 2 && arguments[0] == std::wstring_view(L"--page"))
    {
        index = std::wcstoul(arguments[1], nullptr, 10);
        arguments = arguments.subspan(2);
    }
    if (arguments.size() < 2)
        return kExitUsage;

    const std::wstring folder = arguments[0];
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const std::wstring path : arguments.subspan(1))
    {
        // Without a separator, find_last_of returns npos, and npos + 1 is 0, which keeps the whole
        // path.
        const std::wstring name = path.substr(path.find_last_of(L"/\\") + 1);
        const Outcome outcome = DecodeFile(path.c_str(), index, folder + L'/' + name + L".pam");
        std::printf("%s\t0x%08X\t%s\t%u\n", ToUtf8(name).c_str(), ToUInt32(outcome.result), outcome.formatId.c_str(),
                    outcome.pageCount);
        // Flushed for each file, so that the lines so far are not lost if a later file brings the
        // process down.
        std::fflush(stdout);
    }
    return kExitDone;
}
