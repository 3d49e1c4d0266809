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

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// Rows of a pixel or a few are copied a pixel at a time, since a call a row to copy them costs more than the copy.
void CopyRow(const uint8_t* row, uint8_t* to, size_t bytes, uint32_t pixelBytes)
{
    constexpr size_t kShortRowBytes = 64;
    if (bytes >= kShortRowBytes || pixelBytes > sizeof(uint32_t))
    {
        std::memcpy(to, row, bytes);
        return;
    }
    WithPixelSize(pixelBytes, [&](auto size) {
        for (size_t at = 0; at < bytes; at += size)
            std::memcpy(to + at, row + at, size);
    });
}

ResultCode WritePam(const PageInfo& page, const std::wstring& path)
{
    CFileStream file;
    RETURN_IF_FAILED(file.Open(path.c_str(), FileDisposition::CreateAlways, StreamAccess::Write));
    const std::string header = "P7\nWIDTH " + std::to_string(page.Width()) + "\nHEIGHT " +
                               std::to_string(page.Height()) + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    RETURN_IF_FAILED(file.WriteBytes(AsBytes(header)));

    constexpr uint32_t kPixelBytes = BytesPerPixel(PixelFormat::Bgra32);
    const RowConverter convert = SelectRowConverter(PixelFormat::Bgra32, page.format);
    // A band of the page's window at a time, locked in place where the window holds it, since a lock a row, or a copy
    // a row into a lock, costs more than the row in a picture of millions. A row wider than the window, or than a
    // write, goes a piece of columns at a time, one row to a band, so that the pieces follow each other in the file.
    const uint32_t pieceColumns = std::clamp(page.frame->MaxColumns(1), 1U, uint32_t{kWriteBytes / kPixelBytes});
    const uint32_t bandRows = pieceColumns < page.Width() ? 1 : std::max(page.frame->MaxRows(), 1U);
    ScopedFrameLock band;

    // Rows of a pixel or a few are the most of a tall picture's time, so rows of whole bytes are gathered a write at a
    // time and converted in one call, and the channels are put in the file's order once a write.
    const uint32_t pixelBits = BitsPerPixel(page.format);
    const bool gathers = pixelBits % 8 == 0;
    const uint32_t pixelBytes = pixelBits / 8;
    const size_t mostPixels = kWriteBytes / kPixelBytes + pieceColumns;
    std::vector<uint8_t> gathered(gathers ? mostPixels * pixelBytes : 0);
    std::vector<uint8_t> pending(mostPixels * kPixelBytes);
    size_t pixels = 0; // in `pending`, or in `gathered` where rows are gathered
    const auto write = [&] {
        if (gathers)
            convert(pending.data(), gathered.data(), static_cast<uint32_t>(pixels), 0, &page.palette);
        ReorderChannels(pending.data(), static_cast<uint32_t>(pixels), kPixelBytes, PageOpCode::SwapBlueRed);
        const ResultCode written = PassUp(file.WriteBytes(ByteSpan(pending.data(), pixels * kPixelBytes)));
        pixels = 0;
        return written;
    };
    for (uint32_t top = 0, rows = 0; top < page.Height(); top += rows)
    {
        rows = std::min(bandRows, page.Height() - top);
        const auto first = static_cast<int32_t>(top);
        for (uint32_t left = 0, columns = 0; left < page.Width(); left += columns)
        {
            columns = std::min(pieceColumns, page.Width() - left);
            const auto start = static_cast<int32_t>(left);
            RETURN_IF_FAILED(band.LockRect(
                *page.frame, {start, first, start + static_cast<int32_t>(columns), first + static_cast<int32_t>(rows)},
                LockFlags::Read));
            const size_t rowBytes = size_t{columns} * pixelBytes;
            for (uint32_t y = 0; y < rows; ++y)
            {
                if (gathers)
                    CopyRow(band.Row(y), gathered.data() + pixels * pixelBytes, rowBytes, pixelBytes);
                else
                {
                    convert(pending.data() + pixels * kPixelBytes, band.Row(y), columns, 0, &page.palette);
                }
                pixels += columns;
                if (pixels * kPixelBytes >= kWriteBytes)
                    RETURN_IF_FAILED(write());
            }
        }
    }
    return pixels != 0 ? write() : kOk;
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
