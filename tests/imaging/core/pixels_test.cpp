/*
 * Checks page creation, fills, blits, palette merging, tone curves, decoder operations and row
 * passes by comparing exact bytes worked out by hand. Pixel tests build a tiny page, run one
 * operation on it and read the result back with test::PixelsOf, so expected lists follow memory
 * order: blue, green, red, alpha. The last two tests work on frame buffers directly and look at
 * how rows are reached as well as what they hold. The test cases share no state, but steps within
 * one often build on the bytes that earlier steps left.
 */
#include "foundation/frame_buffers/file_frame_buffer.h"
#include "imaging/colour/palette.h"
#include "imaging/page/storage.h"
#include "imaging/pixels/fill.h"
#include "imaging/pixels/rows.h"
#include "imaging/pixels/tone.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"

#include <algorithm>
#include <vector>

using enum PixelFormat;
using test::Bytes;

namespace
{

// Rows in memory, counting the locks that reach them.
class CountingFrame : public CFrameBuffer
{
public:
    // SetGeometry must come first, because the size of the storage is taken from the Stride it
    // sets. If it fails, m_rows stays as it was. On success every row starts as zeros.
    ResultCode Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment) override
    {
        RETURN_IF_FAILED(SetGeometry(width, height, bitsPerPixel, alignment));
        m_rows.assign(size_t{height} * static_cast<uint32_t>(Stride()), 0);
        return kOk;
    }

    // Mutable because RowInStorage, which counts here, is const.
    mutable uint32_t locks = 0;

private:
    uint8_t* RowInStorage(uint32_t row) const override
    {
        // Counts requests for storage, not rows: a lock over a band of many rows adds one.
        ++locks;
        return const_cast<uint8_t*>(m_rows.data()) + size_t{row} * static_cast<uint32_t>(Stride());
    }

    std::vector<uint8_t> m_rows;
};

// Passes the rectangle on unclipped, so the tests below see how the chosen fill routine itself
// treats edges beyond the page.
ResultCode Fill(CImagePage& page, const Rect& rect, Colour colour, PixelOpFlags flags)
{
    PixelFormat needed;
    return SelectFillRoutine(page.info.format, needed)(page.info, &rect, colour, flags, page.progress);
}

} // namespace

TEST_CASE("A new page is filled with its colour")
{
    const Colour colour = MakeColour(10, 20, 30, 40);
    CHECK(test::PixelsOf(Page_New(2, 1, Bgra32, colour)->info) == Bytes{30, 20, 10, 40, 30, 20, 10, 40});
    CHECK(test::PixelsOf(Page_New(1, 1, GrayAlpha, MakeColour(9, 9, 9, 7))->info) == Bytes{9, 7});

    OwnedPage page = Page_New(2, 1, Indexed, colour);
    CHECK(page->info.header.biClrUsed == 1);
    CHECK(page->info.palette[0] == RgbQuad{30, 20, 10});

    // A gray page can't hold 10, 20, 30, whose channels differ. The next calls fail for the
    // format, for an empty size and for a size of some 18 terabytes.
    CHECK(Page_Create(1, 1, Gray, colour, page) == kImgInvalidColour);
    CHECK(Page_Create(1, 1, PixelFormat::Vector, colour, page) == kImgInvalidPageFormat);
    CHECK(Page_Create(0, 0, Bgr24, colour, page) == kImgInternalError);
    CHECK(Page_Create(3000000, 2000000, Bgr24, colour, page) == kImgTooLarge);
    // The variable held the indexed page until the failing calls, so a failed Page_Create leaves
    // the caller with no page rather than the earlier one.
    CHECK(!page);
}

TEST_CASE("Fills change only their rectangle, and alpha only when asked")
{
    const OwnedPage mono = test::MakePage(24, 1, Mono, {0, 0, 0});
    // Bits count from the high end of each byte: pixels 3 to 5 are 0001 1100, or 0x1C.
    CHECK_OK(Fill(*mono, {3, 0, 6, 1}, 1, PixelOpFlags::ColourIsIndex));
    CHECK(test::PixelsOf(mono->info) == Bytes{0x1C, 0, 0});
    // The rows are clipped to the single row 0. Pixels 7 to 17 add the low bit of the first byte,
    // all of the second and the top two bits of the third, and the bits set before stay.
    CHECK_OK(Fill(*mono, {7, -5, 18, 5}, 1, PixelOpFlags::ColourIsIndex));
    CHECK(test::PixelsOf(mono->info) == Bytes{0x1D, 0xFF, 0xC0});
    CHECK(Fill(*mono, {0, 0, 1, 1}, 0x123456, PixelOpFlags::ExactOrAddColour) == kImgInvalidColour);
    // Starts past the 24 pixels of the row, so nothing is left to fill, and that counts as
    // success.
    CHECK(Fill(*mono, {30, 0, 40, 1}, 0x123456, PixelOpFlags::None) == kOk);

    const OwnedPage gray = test::MakePage(2, 1, GrayAlpha, {1, 2, 3, 4});
    // Pure red weighs about 0.299 in gray: 255 becomes 76. The colour's alpha of 99 is not
    // written, so the 4 stays.
    CHECK_OK(Fill(*gray, {1, 0, 2, 1}, MakeColour(255, 0, 0, 99), PixelOpFlags::NearestColour));
    CHECK(test::PixelsOf(gray->info) == Bytes{1, 2, 76, 4});
    // A null rectangle means the whole page.
    CHECK_OK(Page_FillChannel(gray.get(), nullptr, Channel::Alpha, 200));
    CHECK(test::PixelsOf(gray->info) == Bytes{1, 200, 76, 200});

    const Rect part{0, 0, 1, 1};
    CHECK(Page_FillChannel(mono.get(), &part, Channel::Red, 0) == kImgInvalidArgument);
}

TEST_CASE("Blits convert and blend")
{
    struct Case
    {
        PixelFormat destination;
        Bytes before;
        PixelFormat source;
        Bytes pixel;
        PixelOpFlags flags;
        Bytes after;
    };
    // Blending weighs the source by its alpha: 100 under 0 at alpha 64 gives 100 * 191 / 255, or
    // 75. Where both sides are half transparent, alpha is 128 + 128 * 127 / 255, or 192, and
    // colours are divided by that total: blue 255 * 128 / 191.75 is 170. When both alphas are 0
    // there is no total to divide by, and the destination keeps its bytes.
    const Case cases[] = {
        {Gray, {0}, Bgr24, {10, 100, 200}, PixelOpFlags::Alpha, {119}},
        {Bgr24, {0, 0, 0}, Indexed, {1}, PixelOpFlags::None, {201, 106, 187}},
        {Bgra32, {0, 0, 0, 0}, GrayAlpha, {50, 60}, PixelOpFlags::None, {50, 50, 50, 60}},
        {Bgr24, {0, 100, 255}, Bgra32, {255, 0, 255, 64}, PixelOpFlags::Alpha, {64, 75, 255}},
        // An opaque destination stays opaque.
        {GrayAlpha, {0, 255}, GrayAlpha, {200, 128}, PixelOpFlags::Alpha, {100, 255}},
        {Bgra32, {0, 0, 0, 255}, GrayAlpha, {200, 128}, PixelOpFlags::Alpha, {100, 100, 100, 255}},
        {Bgra32, {0, 0, 255, 128}, Bgra32, {255, 0, 0, 128}, PixelOpFlags::Alpha, {170, 0, 85, 192}},
        {Bgra32, {1, 2, 3, 0}, Bgra32, {9, 9, 9, 0}, PixelOpFlags::Alpha, {1, 2, 3, 0}},
    };
    const Rect rect{0, 0, 1, 1};
    for (const Case& c : cases)
    {
        const OwnedPage page = test::MakePage(1, 1, c.destination, c.before);
        CHECK_OK(Page_Blit(page.get(), &rect, test::MakePage(1, 1, c.source, c.pixel).get(), 0, 0, c.flags));
        CHECK(test::PixelsOf(page->info) == c.after);
    }
}

TEST_CASE("Blits are clipped to both pages")
{
    const OwnedPage source = test::MakePage(3, 1, Gray, {1, 2, 3});
    // The rectangle lies on the destination, and x is the source column that meets its left edge.
    const auto blit = [&](Rect rect, int32_t x) {
        const OwnedPage page = test::MakePage(4, 1, Gray, {0, 0, 0, 0});
        CHECK_OK(Page_Blit(page.get(), &rect, source.get(), x, 0));
        return test::PixelsOf(page->info);
    };
    // Clipping the left edge must move the source start along with it: column 0 takes source
    // column 1, so the 2 comes first.
    CHECK(blit({-1, 0, 9, 9}, 0) == Bytes{2, 3, 0, 0});
    CHECK(blit({0, 0, 4, 1}, -2) == Bytes{0, 0, 1, 2});
    // The width of this rectangle doesn't fit in 32 signed bits, nor does the sum of offset and
    // column, so the clipping has to cope with both. Nothing overlaps, and the blit still
    // succeeds.
    CHECK(blit({INT32_MIN, 0, INT32_MAX, 1}, INT32_MAX) == Bytes{0, 0, 0, 0});
    CHECK(Page_Blit(source.get(), nullptr, source.get(), 0, 0) == kImgInvalidArgument);
}

TEST_CASE("An indexed blit merges only the colours that its rectangle shows")
{
    // Pixels 3 to 9 are ones, the rest zeros.
    const OwnedPage mono = test::MakePage(16, 1, Mono, {0x1F, 0xC0});
    const Rect ones{0, 0, 7, 1};
    const OwnedPage page = Page_New(8, 1, Indexed, 0x010203);
    // Reads source pixels 3 to 9, all ones, so only entry 1 of the source palette joins the single
    // colour already there. Pixel 7 lies outside the rectangle and keeps index 0.
    CHECK_OK(Page_Blit(page.get(), &ones, mono.get(), 3, 0));
    CHECK(page->info.header.biClrUsed == 2);
    CHECK(page->info.palette[1] == mono->info.palette[1]);
    CHECK(test::PixelsOf(page->info) == Bytes{1, 1, 1, 1, 1, 1, 1, 0});

    const OwnedPage full = Page_New(8, 1, Indexed, 0);
    full->info.header.biClrUsed = kPaletteSize;
    Palette_FillGrayRamp(full->info.palette);
    CHECK(Page_Blit(full.get(), &ones, mono.get(), 2, 0) == kImgInvalidColour);
    CHECK_OK(Page_Blit(full.get(), &ones, mono.get(), 2, 0, PixelOpFlags::NearestColour));
    CHECK(test::PixelsOf(full->info) == Bytes{12, 165, 165, 165, 165, 165, 165, 0});
}

TEST_CASE("Merging gives the last free entry to the most distant colour")
{
    Palette palette{kBlackEntry};
    uint32_t count = 1;
    IndexMap map{};
    const RgbQuad colours[] = {GrayEntry(10), GrayEntry(200), GrayEntry(150)};
    // Three new colours and the black one just fit a limit of 4. OnlyTest answers without adding
    // any, as the count of 1 below confirms.
    CHECK(Palette_MergeColors(palette, count, colours, 4, map, MergeFlags::OnlyTest));
    CHECK(!Palette_MergeColors(palette, count, colours, 2, map, MergeFlags::None));
    CHECK(count == 1);
    // One entry is free. Gray 200 is farthest from black and takes it; 10 then maps to black, and
    // 150 to 200, which is 50 away rather than 150.
    CHECK(Palette_MergeColors(palette, count, colours, 2, map, MergeFlags::Approximate));
    CHECK(palette[1] == GrayEntry(200));
    CHECK(Bytes(map.begin(), map.begin() + 3) == Bytes{0, 1, 1});
}

TEST_CASE("Tone curves hold their parameters to their ranges")
{
    CHECK(BuildToneCurve({})[77] == 77);
    // 255 * (64 / 255) ^ (1 / 2) is 127.7, rounded to 128.
    CHECK(BuildToneCurve({.gamma = 2})[64] == 128);
    CHECK(BuildToneCurve({.gamma = 100}) == BuildToneCurve({.gamma = 8}));
    // With no contrast, every input falls on the middle value.
    CHECK(BuildToneCurve({.contrast = 0})[3] == 128);
    CHECK(BuildToneCurve({.brightness = 300})[0] == 255);
}

TEST_CASE("The operations of a decoder reorder, invert and correct colours, and keep alpha")
{
    // Blue, green and red start as 0, 64 and 255. Being all different, they give each reordering
    // its own result.
    const std::pair<PageOp, Bytes> cases[] = {
        {{PageOpCode::SwapGreenRed}, {0, 255, 64, 9}},
        {{PageOpCode::SwapBlueRed}, {255, 64, 0, 9}},
        {{PageOpCode::RotateChannelsUp}, {255, 0, 64, 9}},
        {{PageOpCode::SwapBlueGreen}, {64, 0, 255, 9}},
        {{PageOpCode::RotateChannelsDown}, {64, 255, 0, 9}},
        {{PageOpCode::Invert}, {255, 191, 0, 9}},
        {GammaOp(2), {0, 128, 255, 9}},
        {DitherOp(true), {0, 64, 255, 9}},
    };
    for (const auto& [op, expected] : cases)
    {
        const OwnedPage colour = test::MakePage(1, 1, Bgra32, {0, 64, 255, 9});
        const OwnedPage indexed = test::MakePage(1, 1, Indexed, {200});
        // The same bytes sit in the palette entry here, since on an indexed page the operations
        // change the palette.
        indexed->info.palette[200] = {0, 64, 255, 9};
        CHECK_OK(test::ApplyOp(*colour, op));
        CHECK_OK(test::ApplyOp(*indexed, op));
        CHECK(test::PixelsOf(colour->info) == expected);
        CHECK(indexed->info.palette[200] == RgbQuad{expected[0], expected[1], expected[2], expected[3]});
    }

    const OwnedPage gray = test::MakePage(3, 1, GrayAlpha, {1, 2, 3, 4, 5, 6});
    CHECK_OK(test::ApplyOp(*gray, {PageOpCode::Invert}));
    CHECK(test::PixelsOf(gray->info) == Bytes{254, 2, 252, 4, 250, 6});
}

TEST_CASE("A pass visits each row once, in order, taking short rows a band of a report's pixels at a time")
{
    // Each row is handed to the pass at its own place, whether the frame's window holds a band, a row or a piece.
    const auto numberRows = [](CFrameBuffer& frame, const Rect& rect) {
        ProgressRecord silent;
        int32_t next = rect.top;
        uint32_t column = 0;
        CHECK_OK(ForEachRow(frame, rect, LockFlags::ReadWrite, silent, OnCancel::GoOn, [&](const RowPiece& piece) {
            CHECK(piece.first == column);
            column = piece.first + piece.count == RectWidth(rect) ? 0 : piece.first + piece.count;
            std::fill_n(piece.data, piece.count, static_cast<uint8_t>(next));
            next += column == 0;
        }));
        CHECK(next == rect.bottom);
    };
    const test::TempFolder folder;
    const std::pair<uint32_t, uint32_t> shapes[] = {{3, 5000}, {70000, 5}};
    for (const auto& [width, height] : shapes)
    {
        CFileFrameBuffer frame;
        REQUIRE_OK(frame.SetFile((folder / L"rows").c_str(), StorageSettings::kLeastBytes));
        REQUIRE_OK(frame.Create(width, height, 8, 4));
        // Leaves out column 0 and the first and last rows, so that writes beyond the rectangle
        // show up as nonzero bytes.
        const Rect rect{1, 1, static_cast<int32_t>(width), static_cast<int32_t>(height) - 1};
        numberRows(frame, rect);
        ScopedFrameLock row;
        for (int32_t y = 0; y < static_cast<int32_t>(height); ++y)
        {
            REQUIRE_OK(row.LockRow(frame, static_cast<uint32_t>(y), LockFlags::Read));
            const bool inside = y >= rect.top && y < rect.bottom;
            CHECK(row.data[0] == 0);
            CHECK(row.data[width - 1] == (inside ? static_cast<uint8_t>(y) : 0));
        }
    }

    // A lock and a report a row would cost more than a row of a few pixels.
    CountingFrame tall;
    REQUIRE_OK(tall.Create(4, 1'000'000, 32, 4));
    numberRows(tall, BoundsOf(tall));
    // Rows are 4 pixels wide, so a band holds kPixelsPerRowReport / 4 of them, and the last band
    // may be shorter.
    CHECK(tall.locks == DivideRoundingUp(1'000'000U, kPixelsPerRowReport / 4));
}

TEST_CASE("A moving lock points into a file's window where that holds its rows, and copies only beside another lock")
{
    constexpr uint32_t kWindowBytes = 4096; // 1,024 rows
    // At 4 bytes a row this is 40,000 bytes, almost ten windows, so the last row can't share a
    // window with row 0.
    constexpr uint32_t kRows = 10000;
    const test::TempFolder folder;
    CFileFrameBuffer frame;
    REQUIRE_OK(frame.SetFile((folder / L"pixels").c_str(), kWindowBytes));
    REQUIRE_OK(frame.Create(1, kRows, 8, 4));

    // Rows of one window lie a stride apart in it; a lock that copies would hand out its one buffer for each.
    const auto placesOf = [&](MovingLock& lock) {
        std::vector<const uint8_t*> places;
        for (uint32_t y = 0; y < 3; ++y)
        {
            REQUIRE_OK(lock.MoveToRow(y));
            lock.data[0] = static_cast<uint8_t>(y + 1);
            places.push_back(lock.data);
        }
        // Both locks outlive this lambda, so the release must be explicit. The places returned are
        // for comparing only.
        REQUIRE_OK(lock.Unlock());
        return places;
    };
    MovingLock alone(frame, LockFlags::ReadWrite);
    const std::vector<const uint8_t*> inPlace = placesOf(alone);
    CHECK(inPlace[1] == inPlace[0] + frame.Stride());
    CHECK(inPlace[2] == inPlace[1] + frame.Stride());

    MovingLock paired(frame, LockFlags::ReadWrite, frame.Width(), 1, MovingLock::Company::Paired);
    const std::vector<const uint8_t*> copied = placesOf(paired);
    CHECK(copied[1] == copied[0]);

    // Either way the rows are stored, and a window in use keeps others to their buffers.
    ScopedFrameLock held;
    REQUIRE_OK(held.LockRect(frame, {0, 0, 1, 3}, LockFlags::Read));
    for (uint32_t y = 0; y < 3; ++y)
        CHECK(held.Row(y)[0] == y + 1);
    // The held lock keeps the window on the first rows. The last row lies outside it, while row 1
    // is inside.
    CHECK_FALSE(frame.LocksInPlace({0, kRows - 1, 1, kRows}));
    CHECK(frame.LocksInPlace({0, 1, 1, 2}));
}
