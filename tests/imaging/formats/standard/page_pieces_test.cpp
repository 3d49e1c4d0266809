// Decoders that hold their whole picture hand it to a page a band, or a piece of a row, at a time.
#include "foundation/checked.h"
#include "imaging/formats/standard/page_pieces.h"
#include "imaging/page/image_page.h"
#include "tests/support/imaging/pages.h"

#include <algorithm>

TEST_CASE("A page is filled a piece of columns at a time where its rows are wider than its window")
{
    using enum PixelFormat;
    struct Shape
    {
        uint32_t width;
        uint32_t height;
        PixelFormat format;
    };
    // Rows wider than a window of a page in a file, of one bit and of bytes; and rows that many of fit in one. Each
    // row ends on a whole byte.
    const Shape shapes[] = {{1'000'000, 3, Mono}, {200'000, 2, Gray}, {1'000, 1'000, Mono}};
    for (const Shape& shape : shapes)
    {
        CAPTURE(shape.width);
        const test::FileBackedPages inFiles;
        const OwnedPage page = test::NoisePage(shape.width, shape.height, shape.format);
        PageInfo& info = page->info;
        const uint32_t bits = BitsPerPixel(shape.format);
        const uint64_t rowBytes = PackedBytes(shape.width, bits);
        const uint64_t widestLock = PackedBytes(std::min(info.frame->MaxColumns(1), shape.width), bits);

        ProgressRecord silent{};
        RowProgress progress(silent, info);
        uint64_t widest = 0;
        REQUIRE_OK(FillPageInPieces(info, shape.height, LockFlags::Write, progress,
                                    [&](uint32_t y, uint32_t left, MutableByteSpan pixels) {
                                        widest = std::max<uint64_t>(widest, pixels.size());
                                        const uint64_t first = y * rowBytes + PackedBytes(left, bits);
                                        for (size_t i = 0; i < pixels.size(); ++i)
                                            pixels[i] = static_cast<uint8_t>((first + i) % 251);
                                    }));
        CHECK(widest <= widestLock);

        test::Bytes expected(static_cast<size_t>(rowBytes * shape.height));
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<uint8_t>(i % 251);
        CHECK(test::PixelsOf(info) == expected);
    }
}
