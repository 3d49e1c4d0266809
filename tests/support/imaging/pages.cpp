/*
 * Builds pages from plain rows of bytes, reads their pixels back, and sends them through the
 * library's decoders and writers. MakePage and PixelsOf are opposites: both lock the whole frame
 * and copy row by row, so what one stores the other returns, apart from spare bits.
 * CheckReadInPieces decodes a file twice, the second time under FileBackedPages, which works by
 * changing the settings that the whole library shares.
 */
#include "tests/support/imaging/pages.h"

#include "foundation/checked.h"
#include "imaging/page/staged_report.h"
#include "imaging/pixels/row_converters.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/streams.h"

namespace test
{

OwnedPage MakePage(uint32_t width, uint32_t height, PixelFormat format, const Bytes& pixels)
{
    OwnedPage page;
    REQUIRE_OK(Page_Create(width, height, format, 0, page));
    PageInfo& info = page->info;
    const size_t rowBytes = info.frame->RowBytes();
    // The frame gives the row size, rounded up to whole bytes: 10 Mono pixels take 2, so 3 rows
    // need 6.
    REQUIRE(pixels.size() == rowBytes * height);

    ScopedFrameLock lock;
    REQUIRE_OK(lock.LockRect(*info.frame, info.Bounds(), LockFlags::Write));
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(lock.Row(y), &pixels[y * rowBytes], rowBytes);
    REQUIRE_OK(lock.Unlock());

    if (IsIndexed(format))
    {
        info.SetFormat(format);
        // Each product wraps at 256, and since 201 is odd, the first component differs for up to
        // 256 entries. Entry 2 becomes {146, 205, 88}.
        for (uint32_t i = 0; i < info.header.biClrUsed; ++i)
            info.palette[i] = {static_cast<uint8_t>(i * 201), static_cast<uint8_t>(i * 99 + 7),
                               static_cast<uint8_t>(i * 157 + 30)};
    }
    return page;
}

OwnedPage NoisePage(uint32_t width, uint32_t height, PixelFormat format, uint32_t seed)
{
    return MakePage(width, height, format, RandomBytes(PackedBytes(width, BitsPerPixel(format)) * height, seed));
}

Bytes PixelsOf(const PageInfo& page)
{
    ScopedFrameLock lock;
    REQUIRE_OK(lock.LockRect(*page.frame, page.Bounds(), LockFlags::Read));
    const uint32_t rowBytes = page.frame->RowBytes();
    const uint32_t spareBits = rowBytes * 8 - page.Width() * BitsPerPixel(page.format);
    Bytes pixels;
    for (uint32_t y = 0; y < page.Height(); ++y)
    {
        pixels.insert(pixels.end(), lock.Row(y), lock.Row(y) + rowBytes);
        // For 10 Mono pixels, 6 bits are spare and the mask keeps 0xC0 of the row's last byte;
        // with whole-byte pixels nothing is spare and it keeps 0xFF.
        pixels.back() &= 0xFF << spareBits;
    }
    return pixels;
}

Bytes BgraOf(const PageInfo& page)
{
    const Bytes pixels = PixelsOf(page);
    const size_t rowBytes = page.Width() * BytesPerPixel(PixelFormat::Bgra32);
    Bytes converted(rowBytes * page.Height());
    const RowConverter convert = SelectRowConverter(PixelFormat::Bgra32, page.format);
    for (size_t y = 0; y < page.Height(); ++y)
        convert(&converted[y * rowBytes], &pixels[y * page.frame->RowBytes()], page.Width(), 0, &page.palette);
    return converted;
}

ResultCode ApplyOp(CImagePage& page, PageOp op)
{
    PageOpList ops;
    StagedReport unheard(nullptr, nullptr);
    return ops.Append(op) ? Page_ApplyOps(page, ops, unheard) : kImgOutOfMemory;
}

ResultCode LoadPage(ByteSpan file, OwnedPage& page)
{
    CImageFile reader;
    RETURN_IF_FAILED(ImgFile_OpenMemory(&reader, file));
    // A failure kept here does not stop the page from being handed over, so a caller can get a
    // page and an error together.
    const ResultCode decoded = reader.lastResult;
    RETURN_IF_FAILED(ImgFile_DetachPage(&reader, 0, page));
    return decoded;
}

OwnedPage LoadPage(ByteSpan file)
{
    OwnedPage page;
    REQUIRE_OK(LoadPage(file, page));
    return page;
}

void CheckReadInPieces(ByteSpan file, ResultCode answer, size_t rowBytes)
{
    OwnedPage whole;
    CHECK(LoadPage(file, whole) == answer);
    REQUIRE(whole);
    REQUIRE(whole->info.frame->RowBytes() >= rowBytes);

    // Declared after the first decode, which therefore runs with the settings as they were.
    const FileBackedPages inFiles;
    OwnedPage pieces;
    size_t held = 0;
    {
        const HeldBytes watch;
        CHECK(LoadPage(file, pieces) == answer);
        // Taken before PixelsOf runs, since that locks and copies the whole page.
        held = watch.Peak();
    }
    REQUIRE(pieces);
    // A page too small for a file would be decoded in memory twice, which proves nothing about
    // windows.
    REQUIRE(pieces->info.frame->IsWindowed());
    CHECK(PixelsOf(pieces->info) == PixelsOf(whole->info));
    CHECK(held < rowBytes);
}

ResultCode SavePage(const CImagePage& page, uint32_t formatId, CStream& stream, ProgressRecord progress)
{
    const RegisteredFormat* format = ImgLib_FindFormat(ImgLib(), formatId);
    REQUIRE(format);
    const CImagePage* pages[] = {&page};
    return WritePages(format->coder, pages, stream, progress);
}

Bytes SavePage(const CImagePage& page, uint32_t formatId)
{
    const auto stream = MakeStream();
    REQUIRE_OK(SavePage(page, formatId, *stream));
    return ContentsOf(*stream);
}

ProgressRecord CancellingProgress()
{
    // A Step gets false; reports of other kinds get true and let the work go on.
    return {[](ProgressKind kind, uint32_t, void*) { return kind != ProgressKind::Step; }};
}

FileBackedPages::FileBackedPages()
{
    ImgLib().storage.mode = StorageMode::PreferFile;
    ImgLib().storage.windowBytes = StorageSettings::kLeastBytes;
}

// Goes back to the defaults, not to the values found at the start, so the end of an inner guard
// also ends an outer one.
FileBackedPages::~FileBackedPages()
{
    const StorageSettings defaults;
    ImgLib().storage.mode = defaults.mode;
    ImgLib().storage.windowBytes = defaults.windowBytes;
}

} // namespace test
