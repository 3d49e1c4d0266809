// Small files that declare pictures of every shape, and the most work that each may cost to decode: what its page and
// its decoder hold must follow the bytes that the file holds, not the rows that it declares. Work is counted, not
// timed.
#include "imaging/formats/standard/results.h"
#include "imaging/registry/img_lib.h"
#include "tests/codecs/jpeg/jpeg_bytes.h"
#include "tests/support/allocations.h"
#include "tests/support/imaging/pages.h"

namespace
{

constexpr uint64_t kKiB = 1 << 10;
constexpr uint8_t kFlatGrey = 128;

// A JPEG's whole-picture buffers of this shape would take 12 MB: four times the page's and eight times the library's
// window come to far less.
constexpr uint16_t kJpegSide = 2047;
constexpr uint8_t k420 = 0x22;
constexpr uint8_t k444 = 0x11;
constexpr size_t kCutScanBytes = 100;

struct JpegShape
{
    const char* name;
    test::Bytes (*file)();
    ResultCode answer;
    uint64_t mostBytesHeld;
};

// Every page in a file, locked in windows of 64 KB, so that a file of a few MB shows the shape.
const JpegShape kJpegShapes[] = {
    {"progressive 4:2:0, 2,047 x 2,047, cut short",
     [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k420, kCutScanBytes); }, kOk, 1024 * kKiB},
    {"progressive 4:4:4, 2,047 x 2,047, cut short",
     [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k444, kCutScanBytes); }, kOk, 1024 * kKiB},
    {"valid progressive 4:2:0, 2,047 x 2,047", [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k420); },
     kOk, 1024 * kKiB},
};

// Into memory that no lock of the page's own allocates.
test::Bytes RowsOf(const PageInfo& page, uint32_t top, uint32_t rows)
{
    const uint32_t rowBytes = page.frame->RowBytes();
    test::Bytes pixels(size_t{rowBytes} * rows);
    FrameBufLock lock{page.Width(), rows, static_cast<int32_t>(rowBytes), pixels.data()};
    const Rect area{0, static_cast<int32_t>(top), static_cast<int32_t>(page.Width()), static_cast<int32_t>(top + rows)};
    REQUIRE_OK(page.frame->LockRect(area, LockFlags::Read | LockFlags::CallerBuffer, lock));
    REQUIRE_OK(page.frame->Unlock(lock));
    return pixels;
}

} // namespace

TEST_CASE("a progressive JPEG holds its whole-picture buffers in files beside a page in a file, with the same pixels")
{
    for (const JpegShape& shape : kJpegShapes)
    {
        CAPTURE(std::string(shape.name));
        const test::Bytes file = shape.file();
        const test::FileBackedPages inFiles;
        OwnedPage page;
        ResultCode answer;
        uint64_t held;
        {
            const test::HeldBytes watch;
            answer = test::LoadPage(file, page);
            held = watch.Peak();
        }
        CHECK(answer == shape.answer);
        CHECK(held <= shape.mostBytesHeld);
        MESSAGE(std::string(shape.name), ": ", held / kKiB, " KiB held");
        REQUIRE(page);
        REQUIRE(page->info.frame->IsWindowed());
        const uint32_t rowBytes = page->info.frame->RowBytes();
        for (const uint32_t top : {0u, page->info.Height() - 1})
            CHECK(RowsOf(page->info, top, 1) == test::Bytes(rowBytes, kFlatGrey));
    }
}
