// Passes over pages whose rows are wider than the file storage's window. Each must give the pixels that it gives a page
// in memory, whose rows it takes whole, while it holds a piece of a row at a time and never a whole one.
#include "foundation/checked.h"
#include "imaging/page/storage.h"
#include "imaging/pixels/blit.h"
#include "imaging/pixels/fill.h"
#include "imaging/pixels/tone.h"
#include "tests/support/allocations.h"
#include "tests/support/imaging/pages.h"

#include <functional>

using enum PixelFormat;
using test::Bytes;

namespace
{

// Six windows and a part of one, so that a row has whole pieces and a short one, and an odd number of columns; a pass
// that exchanges pieces holds a few of them at once, and still far less than a row.
uint32_t WideRowPixels(PixelFormat format)
{
    const uint64_t bits = uint64_t{StorageSettings::kLeastBytes} * 8 * 63 / 10;
    return static_cast<uint32_t>(bits / BitsPerPixel(format)) | 1;
}

// Three rows: a flip keeps the middle one, a half turn mirrors it.
constexpr uint32_t kRows = 3;

// A rectangle that starts and ends inside a byte of a 1-bit row and inside a piece of every row.
Rect Inner(uint32_t width)
{
    return {3, 1, static_cast<int32_t>(width - 11), static_cast<int32_t>(kRows)};
}

template <typename Routine, typename... Args>
ResultCode Run(Routine routine, Args&&... args)
{
    return routine ? routine(args...) : kImgInvalidPageFormat;
}

struct Pass
{
    const char* name;
    std::function<ResultCode(CImagePage& page, CImagePage& other)> run;
};

const Pass kPasses[] = {
    {"invert", [](CImagePage& page, CImagePage&) { return test::ApplyOp(page, {PageOpCode::Invert}); }},
    {"mirror", [](CImagePage& page, CImagePage&) { return test::ApplyOp(page, {PageOpCode::Mirror}); }},
    {"flip", [](CImagePage& page, CImagePage&) { return test::ApplyOp(page, {PageOpCode::FlipRows}); }},
    {"half turn", [](CImagePage& page, CImagePage&) { return test::ApplyOp(page, {PageOpCode::Rotate180}); }},
    {"gamma", [](CImagePage& page, CImagePage&) { return test::ApplyOp(page, GammaOp(1.8)); }},
    {"swap blue and red", [](CImagePage& page, CImagePage&) { return test::ApplyOp(page, {PageOpCode::SwapBlueRed}); }},
    {"channels up", [](CImagePage& page, CImagePage&) { return test::ApplyOp(page, {PageOpCode::RotateChannelsUp}); }},
    {"tone of a rectangle",
     [](CImagePage& page, CImagePage&) {
         PixelFormat needed;
         const Rect rect = Inner(page.info.Width());
         return Run(SelectToneRoutine(page.info.format, needed), page.info, &rect,
                    ChannelTones{{.brightness = 20}, {.contrast = 1.5}, {.gamma = 0.7}}, page.progress);
     }},
    {"fill of a rectangle",
     [](CImagePage& page, CImagePage&) {
         PixelFormat needed;
         const Rect rect = Inner(page.info.Width());
         return Run(SelectFillRoutine(page.info.format, needed), page.info, &rect, MakeColour(200, 100, 50, 25),
                    PixelOpFlags::NearestColour | PixelOpFlags::Alpha, page.progress);
     }},
    {"fill keeping alpha",
     [](CImagePage& page, CImagePage&) {
         PixelFormat needed;
         const Rect rect = Inner(page.info.Width());
         return Run(SelectFillRoutine(page.info.format, needed), page.info, &rect, MakeColour(1, 2, 3, 4),
                    PixelOpFlags::NearestColour, page.progress);
     }},
    {"fill of a channel",
     [](CImagePage& page, CImagePage&) {
         const Rect rect = Inner(page.info.Width());
         return Page_FillChannel(&page, &rect, Channel::Blue, 77);
     }},
    {"blit from another wide page, shifted",
     [](CImagePage& page, CImagePage& other) {
         const Rect rect = Inner(page.info.Width());
         return Page_Blit(&page, &rect, &other, 6, 0, PixelOpFlags::NearestColour);
     }},
    {"blend from another wide page",
     [](CImagePage& page, CImagePage& other) {
         const Rect rect = Inner(page.info.Width());
         return Page_Blit(&page, &rect, &other, 1, 0, PixelOpFlags::NearestColour | PixelOpFlags::Alpha);
     }},
};

struct Outcome
{
    ResultCode result;
    Bytes pixels;
    size_t held = 0;
};

Outcome RunOn(const Pass& pass, PixelFormat format, bool inFile)
{
    std::optional<test::FileBackedPages> files;
    if (inFile)
        files.emplace();
    const uint32_t width = WideRowPixels(format);
    const OwnedPage page = test::NoisePage(width, kRows, format, 1);
    const OwnedPage other = test::NoisePage(width, kRows, format, 2);
    REQUIRE(page->info.frame->IsWindowed() == inFile);
    Outcome outcome;
    {
        const test::HeldBytes held;
        outcome.result = pass.run(*page, *other);
        outcome.held = held.Peak();
    }
    outcome.pixels = test::PixelsOf(page->info);
    return outcome;
}

} // namespace

TEST_CASE("Passes over rows wider than the window give the pixels of memory and hold a piece of a row at a time")
{
    for (const PixelFormat format : test::kRasterFormats)
    {
        for (const Pass& pass : kPasses)
        {
            CAPTURE(format);
            CAPTURE(std::string(pass.name));
            const Outcome inMemory = RunOn(pass, format, false);
            const Outcome inFile = RunOn(pass, format, true);
            CHECK(inFile.result == inMemory.result);
            CHECK(inFile.pixels == inMemory.pixels);
            const uint64_t rowBytes = PackedBytes(WideRowPixels(format), BitsPerPixel(format));
            CHECK(inFile.held < rowBytes);
        }
    }
}
