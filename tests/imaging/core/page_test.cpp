/*
 * Runs one list of page operations under different conditions and expects the same outcome: in
 * memory and in files, on pages that data reached in part, and with allocations that fail. For the
 * comparison with files, a page is made and changed in memory first; then an equal one is made
 * while a FileBackedPages object lives, and result codes and pixels are compared. This needs noise
 * that repeats for equal arguments. Further tests cover cancelling, copying and asking an
 * operation which format it needs.
 */
#include "foundation/windows/win32.h"
#include "imaging/gdi/page_drawing.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/import_hook.h"

using enum PixelFormat;

namespace
{

// `run` takes the owner and not the page, since an operation may put a new page in its place, as
// Crop does.
struct Operation
{
    const char* name;
    std::function<ResultCode(OwnedPage&)> run;
};

Operation Listed(const char* name, PageOp op)
{
    // The lambda outlives this call inside kOperations, so it captures by value.
    return {name, [=](OwnedPage& page) { return test::ApplyOp(*page, op); }};
}

Operation Resizing(const char* name, ResizeFilter filter)
{
    return {name, [=](OwnedPage& page) {
                // Shrinks one side and stretches the other, in whole numbers: 301 by 6001 becomes
                // 270 by 7201.
                return Page_Resize(page.get(), page->info.Width() * 9 / 10, page->info.Height() * 6 / 5, filter);
            }};
}

Operation Turning(const char* name, bool smooth)
{
    return {name, [=](OwnedPage& page) { return Page_Rotate(page.get(), 17, 0, smooth, PixelOpFlags::NearestColour); }};
}

Operation Converting(const char* name, PixelFormat format)
{
    return {name, [=](OwnedPage& page) { return Page_Convert(page.get(), format); }};
}

// Takes 3 columns off the left, 2 off the right and the top row; in 1-bit pages the left edge thus
// falls inside a byte. The page is replaced only once the part exists, so a copy that fails leaves
// it as it was, which the test with failing allocations demands.
ResultCode Crop(OwnedPage& page)
{
    const Rect rect{3, 1, page->info.header.biWidth - 2, page->info.header.biHeight};
    OwnedPage part;
    RETURN_IF_FAILED(Page_Duplicate(page.get(), part, &rect));
    page = std::move(part);
    return kOk;
}

ResultCode BlendOverItself(OwnedPage& page)
{
    OwnedPage copy;
    RETURN_IF_FAILED(Page_Duplicate(page.get(), copy));
    // The bottom lies below every page used here, and the right edge beyond the page that is 21
    // wide, so the blit has to clip.
    const Rect rect{5, 2, 130, 9999};
    return Page_Blit(page.get(), &rect, copy.get(), 11, 0, PixelOpFlags::Alpha);
}

ResultCode FillPartOfChannel(OwnedPage& page)
{
    const Rect rect{5, 2, 130, 99};
    return Page_FillChannel(page.get(), &rect, Channel::Blue, 9);
}

ResultCode DrawOn(OwnedPage& page)
{
    const RECT rect{3, 2, 90, 80};
    HDC dc = nullptr;
    RETURN_IF_FAILED(Page_GetDC(page.get(), nullptr, &rect, &dc));
    // DSTINVERT computes its result from what is already there, so the DC has to show the page's
    // pixels and not a blank area.
    PatBlt(dc, 1, 1, 20, 20, DSTINVERT);
    return Page_ReleaseDC(page.get(), dc);
}

// The names also serve as keys: the test of partly written pages picks its passes by them, so an
// entry renamed only here would drop out of the transfer count without a failure.
const Operation kOperations[] = {
    Listed("swap", {PageOpCode::SwapBlueRed}),
    Listed("invert", {PageOpCode::Invert}),
    Listed("mirror", {PageOpCode::Mirror}),
    Listed("flip", {PageOpCode::FlipRows}),
    Listed("90", {PageOpCode::Rotate90}),
    Listed("180", {PageOpCode::Rotate180}),
    Listed("270", {PageOpCode::Rotate270}),
    Listed("gamma", GammaOp(1.7)),
    Resizing("nearest", ResizeFilter::Nearest),
    Resizing("box", ResizeFilter::Box),
    Resizing("cubic", ResizeFilter::Cubic),
    Turning("turn", false),
    Turning("smooth turn", true),
    Converting("to colour", Bgra32),
    Converting("to grey", Gray),
    Converting("to mono", Mono),
    {"crop", Crop},
    {"blend", BlendOverItself},
    {"channel", FillPartOfChannel},
    {"draw on", DrawOn},
};

uint32_t g_transfers = 0;

BOOL WINAPI CountReads(HANDLE file, void* bytes, DWORD count, DWORD* read, OVERLAPPED* place)
{
    ++g_transfers;
    // The real function is kept in a static member of the hook type for this signature. ReadFile
    // and WriteFile differ in the const of the buffer, so each wrapper reaches its own original.
    return test::ImportHook<decltype(CountReads)>::original(file, bytes, count, read, place);
}

BOOL WINAPI CountWrites(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* place)
{
    ++g_transfers;
    return test::ImportHook<decltype(CountWrites)>::original(file, bytes, count, written, place);
}

// A blank page whose rows from `top` take noise, as a decoder whose data ends early leaves it.
OwnedPage PartlyWritten(PixelFormat format, uint32_t width, uint32_t height, uint32_t top, uint32_t rows)
{
    OwnedPage page;
    REQUIRE_OK(Page_Create(width, height, format, 0, page));
    const uint32_t rowBytes = page->info.frame->RowBytes();
    // Seeded by `top`, so equal arguments give equal pages, on which the comparison of memory and
    // file rests.
    const test::Bytes noise = test::RandomBytes(size_t{rowBytes} * rows, top + 1);
    ScopedFrameLock lock;
    // Locks just the rows that take data; the others stay as Page_Create left them.
    REQUIRE_OK(
        lock.LockRect(*page->info.frame,
                      Rect{0, static_cast<int32_t>(top), static_cast<int32_t>(width), static_cast<int32_t>(top + rows)},
                      LockFlags::Write));
    for (uint32_t y = 0; y < rows; ++y)
        std::memcpy(lock.Row(y), &noise[size_t{y} * rowBytes], rowBytes);
    // Called by hand so that a failure is seen, which a destructor could not return.
    REQUIRE_OK(lock.Unlock());
    if (IsIndexed(format))
        page->info.SetFormat(format);
    return page;
}

} // namespace

TEST_CASE("An operation on a page in a file that data reached in part gives the pixels of memory, and the passes move "
          "only those rows")
{
    // Passes over the whole page in place, which reach the file about once for each band of the rows that data
    // reached. A quarter turn writes every row of its new page, which all hold some of the data.
    const char* const passes[] = {"swap", "mirror", "flip", "180"};
    constexpr uint32_t kWidth = 301;
    constexpr uint32_t kHeight = 6001;
    constexpr uint32_t kRows = 40;
    for (const PixelFormat format : {Mono, Bgr24})
    {
        for (const uint32_t top : {0u, kHeight / 3, kHeight - kRows})
        {
            for (const Operation& operation : kOperations)
            {
                INFO(std::string(operation.name), " in format ", ToUnderlying(format), " from row ", top);
                OwnedPage inMemory = PartlyWritten(format, kWidth, kHeight, top, kRows);
                const ResultCode result = operation.run(inMemory);

                const test::FileBackedPages files;
                OwnedPage inFile = PartlyWritten(format, kWidth, kHeight, top, kRows);
                REQUIRE(inFile->info.frame->IsWindowed());
                const test::ImportHook reads(L"kernel32", "ReadFile", CountReads);
                const test::ImportHook writes(L"kernel32", "WriteFile", CountWrites);
                // Clears the count of the previous round. The hooks start after the page was
                // filled, so those writes are left out, and the limit is checked before PixelsOf
                // reads the page.
                g_transfers = 0;
                // The result may be a refusal, as some operations do not take 1-bit pixels; the
                // page in a file must then be refused with the same code.
                CHECK(operation.run(inFile) == result);
                if (std::ranges::count(passes, std::string_view(operation.name)) != 0)
                    CHECK(g_transfers <= 24); // a pass over every declared row would take hundreds
                CHECK(test::PixelsOf(inFile->info) == test::PixelsOf(inMemory->info));
            }
        }
    }
}

TEST_CASE("Every operation gives the same pixels in a file as in memory")
{
    for (const PixelFormat format : {Mono, Indexed, GrayAlpha, Bgr24})
    {
        const uint32_t width = format == Mono ? 2203 : 301;
        // Aims at about 75,000 bytes of pixels in each format: Mono gives 600000 / 2203 = 272. The
        // | binds last and makes the height odd, here 273, so a flip has a middle row that stays
        // in place.
        const uint32_t height = 75000 * 8 / (width * BitsPerPixel(format)) | 1;
        for (const Operation& operation : kOperations)
        {
            INFO(std::string(operation.name), " in format ", ToUnderlying(format));
            OwnedPage inMemory = test::NoisePage(width, height, format);
            const ResultCode result = operation.run(inMemory);
            // Only indexed formats may be refused; for the others a failure would make the
            // comparison below pass on unchanged pixels.
            CHECK((Succeeded(result) || IsIndexed(format)));

            const test::FileBackedPages files;
            OwnedPage inFile = test::NoisePage(width, height, format);
            REQUIRE(inFile->info.frame->IsWindowed());
            CHECK(operation.run(inFile) == result);
            CHECK(test::PixelsOf(inFile->info) == test::PixelsOf(inMemory->info));
            // Equal indexes could still show different colours.
            CHECK(inFile->info.palette == inMemory->info.palette);
        }
    }
}

TEST_CASE("An operation that lacks memory says so, and leaves the page as it was")
{
    for (const Operation& operation : kOperations)
    {
        INFO(std::string(operation.name));
        OwnedPage expected = test::NoisePage(21, 9, Bgr24);
        const test::Bytes before = test::PixelsOf(expected->info);
        REQUIRE_OK(operation.run(expected));
        // Lets one more allocation succeed in each round, until the operation runs through without
        // meeting a failure.
        for (int32_t successes = 0, done = false; !done; ++successes)
        {
            // Declared before the page and so destroyed after it, when the page's own memory
            // should be back.
            const test::LeakCheck leaks;
            OwnedPage page = test::NoisePage(21, 9, Bgr24);
            ResultCode result = kOk;
            {
                // Ends before PixelsOf and the check, which need memory themselves.
                const test::FailingAllocation failing(successes);
                result = operation.run(page);
                done = !failing.HasFailed();
            }
            // An operation may get over a failed allocation and succeed, but then only with the
            // full result; pixels changed halfway match neither side.
            CHECK(test::PixelsOf(page->info) == (Failed(result) ? before : test::PixelsOf(expected->info)));
        }
    }
}

TEST_CASE("A cancel keeps the old pixels")
{
    const OwnedPage page = test::NoisePage(300, 300, Bgr24);
    const test::Bytes before = test::PixelsOf(page->info);
    page->progress = test::CancellingProgress();
    // One page serves all three calls, so each cancel must also leave it fit for the next.
    CHECK(Page_Convert(page.get(), Indexed) == kImgAborted);
    CHECK(Page_Convert(page.get(), Gray) == kImgAborted);
    CHECK(Page_Resize(page.get(), 10, 10, ResizeFilter::Box) == kImgAborted);
    CHECK(test::PixelsOf(page->info) == before);
}

TEST_CASE("A copy has the colours and properties of its source")
{
    const OwnedPage page = test::NoisePage(9, 2, Mono);
    page->info.background = 0x112233;
    page->info.transparent = 1;
    REQUIRE(PropList_SetText(page->info.properties, kPropTitle, L"Title"));
    OwnedPage duplicate;
    CImagePage copy;
    REQUIRE_OK(Page_Duplicate(page.get(), duplicate));
    // Fills a page that exists already, while Page_Duplicate makes a new one; both routes have to
    // carry the same things over.
    REQUIRE_OK(Page_CopyFrom(copy, *page, nullptr, true));
    for (const PageInfo* info : {&duplicate->info, &copy.info})
    {
        CHECK((info->background == 0x112233 && info->transparent == 1));
        CHECK(PropList_GetText(info->properties, kPropTitle));
        CHECK(test::BgraOf(*info) == test::BgraOf(page->info));
    }
}

TEST_CASE("Format queries name the format that an operation needs")
{
    // A pointer to a format in place of a page asks what the operation needs. The answer is
    // written over the format: kOk goes with an unchanged one, kImgConversionNeeded with a changed
    // one.
    const auto needs = [](PixelFormat format, auto ask) {
        const PixelFormat asked = format;
        const ResultCode answer = ask(&format);
        CHECK(answer == (format == asked ? kOk : kImgConversionNeeded));
        return format;
    };
    const auto resize = [](PixelFormat* query) { return Page_Resize(query, 1, 1, ResizeFilter::Box); };
    const auto alpha = [](PixelFormat* query) { return Page_FillChannel(query, nullptr, Channel::Alpha, 0); };
    const auto turn = [](PixelFormat* query) { return Page_Rotate(query, 90, 0, false); };
    const auto lock = [](PixelFormat* query) { return Page_LockRect(query, nullptr, LockFlags::Read, nullptr); };
    const auto lend = [](PixelFormat* query) { return Page_GetDC(query, nullptr, nullptr, nullptr); };
    CHECK(needs(Mono, resize) == Bgr24);
    CHECK(needs(GrayAlpha, resize) == GrayAlpha);
    CHECK(needs(Gray, alpha) == GrayAlpha);
    CHECK(needs(Indexed, alpha) == Bgra32);
    CHECK(needs(Mono, turn) == Indexed);
    CHECK(needs(PixelFormat::Vector, lock) == Bgra32);
    CHECK(needs(PixelFormat::Vector, lend) == Bgr24);

    PixelFormat first{70000};
    CHECK(lend(&first) == kImgInvalidArgument);
    CHECK(Page_Resize(nullptr, 1, 1, ResizeFilter::Box) == kImgInvalidArgument);

    first = Indexed;
    PixelFormat second = GrayAlpha;
    // With two formats the call answers for both: the target, given first, has to become Bgra32,
    // while the source may stay as it is.
    CHECK(Page_Blit(&first, nullptr, &second, 0, 0) == kImgConversionNeeded);
    CHECK((first == Bgra32 && second == GrayAlpha));
    second = Mono;
    // The target is a real page here, so only the source's format can be answered: Mono has to
    // become Indexed like the target.
    CHECK(Page_ResizeInto(test::NoisePage(1, 1, Indexed).get(), nullptr, &second, nullptr, ResizeFilter::Nearest) ==
          kImgConversionNeeded);
    CHECK(second == Indexed);
}

TEST_CASE("A duplicate keeps the transparent index apart from an opaque entry of the same colour")
{
    const test::Bytes indices{0, 5, 1, 0};
    const OwnedPage page = test::MakePage(4, 1, Indexed, indices);
    // Entries 0 and 5 now look alike, so a copy that merged equal colours or looked indexes up by
    // colour could turn the 5 into a 0 and lose the transparent pixel.
    page->info.palette[5] = page->info.palette[0];
    page->info.transparent = 5;
    OwnedPage copy;
    REQUIRE_OK(Page_Duplicate(page.get(), copy));
    CHECK(copy->info.transparent == 5);
    CHECK(test::PixelsOf(copy->info) == indices);
}
