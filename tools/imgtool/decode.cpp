#include "foundation/streams/file_stream.h"
#include "foundation/windows/win32.h"
#include "imaging/page/page_api.h"
#include "imaging/pixels/channels.h"
#include "imaging/pixels/row_converters.h"
#include "imaging/pixels/rows.h"
#include "imaging/registry/image_file.h"
#include "imaging/registry/img_lib.h"
#include "tools/imgtool/commands.h"
#include "tools/utf8.h"

#include <cstdio>
#include <string>

namespace
{

// A picture of a gigabyte: a damaged header must not fill the disk.
constexpr uint64_t kMostPixels = 1 << 28;

// Rows are gathered into writes of about this size.
constexpr size_t kWriteBytes = 1 << 20;

struct Outcome
{
    ResultCode result = kOk;
    std::string formatId = "-";
    uint32_t pageCount = 0;
};

ResultCode WritePam(const PageInfo& page, const std::wstring& path)
{
    CFileStream file;
    RETURN_IF_FAILED(file.Open(path.c_str(), FileDisposition::CreateAlways, StreamAccess::Write));
    std::string pending = "P7\nWIDTH " + std::to_string(page.Width()) + "\nHEIGHT " + std::to_string(page.Height()) +
                          "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";

    constexpr uint32_t kPixelBytes = BytesPerPixel(PixelFormat::Bgra32);
    const RowConverter convert = SelectRowConverter(PixelFormat::Bgra32, page.format);
    // A band of the page's window at a time, since a lock a row costs more than the row in a picture of millions; a row
    // wider than the window goes a piece of columns at a time.
    const uint32_t width = page.Width();
    const uint32_t pieceColumns = page.frame->PieceColumns(width);
    const uint32_t bandRows = pieceColumns < width ? 1 : std::max(page.frame->MaxRows(), 1U);
    MovingLock band(*page.frame, LockFlags::Read, pieceColumns, bandRows);
    for (uint32_t top = 0, rows = 0; top < page.Height(); top += rows)
    {
        rows = std::min(bandRows, page.Height() - top);
        const auto first = static_cast<int32_t>(top);
        for (uint32_t left = 0; left < width; left += pieceColumns)
        {
            const uint32_t count = std::min(pieceColumns, width - left);
            const auto start = static_cast<int32_t>(left);
            RETURN_IF_FAILED(
                band.MoveTo({start, first, start + static_cast<int32_t>(count), first + static_cast<int32_t>(rows)}));
            for (uint32_t y = 0; y < rows; ++y)
            {
                const size_t end = pending.size();
                pending.resize(end + size_t{count} * kPixelBytes);
                auto* pixels = reinterpret_cast<uint8_t*>(pending.data() + end);
                convert(pixels, band.Row(y), count, 0, &page.palette);
                ReorderChannels(pixels, count, kPixelBytes, PageOpCode::SwapBlueRed);
                if (pending.size() < kWriteBytes && (top + y + 1 < page.Height() || left + count < width))
                    continue;
                RETURN_IF_FAILED(file.WriteBytes(AsBytes(pending)));
                pending.clear();
            }
        }
    }
    return kOk;
}

ResultCode DecodePage(CImageFile& reader, uint32_t index, const std::wstring& picturePath)
{
    if (index >= reader.pages.Count())
        return kImgInvalidPageNumber;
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
        RemoveFile(picturePath.c_str());
        return written;
    }
    return Failed(reader.lastResult) ? kOk : reader.lastResult;
}

Outcome DecodeFile(const wchar_t* path, uint32_t index, const std::wstring& picturePath)
{
    CImageFile reader;
    const ResultCode opened = ImgFile_OpenPath(reader, path, OpenFlags::LeaveUndecoded);
    if (Failed(opened))
        return {opened};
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
        const std::wstring name = path.substr(path.find_last_of(L"/\\") + 1);
        const Outcome outcome = DecodeFile(path.c_str(), index, folder + L'/' + name + L".pam");
        std::printf("%s\t0x%08X\t%s\t%u\n", ToUtf8(name).c_str(), ToUInt32(outcome.result), outcome.formatId.c_str(),
                    outcome.pageCount);
        std::fflush(stdout);
    }
    return kExitDone;
}
