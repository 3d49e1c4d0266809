/*
 * Records small metafiles with GDI, loads them as pages and checks that converting such a page to
 * pixels gives what GDI itself draws. PlayedByGdi supplies the reference by playing the same bytes
 * onto a page through its DC, while Rendered takes the route under test, a load followed by a
 * conversion. The tests vary the size, the pixel format and whether pages live in memory or in
 * files. Other cases feed files that are cut short or have altered headers and records.
 */
#include "imaging/formats/metafile/metafile_picture.h"
#include "imaging/gdi/dib_surface.h"
#include "imaging/gdi/page_drawing.h"
#include "tests/support/imaging/pages.h"

#include <algorithm>
#include <optional>

using test::Bytes;

namespace
{

using UniqueMetafile = UniqueResource<HENHMETAFILE, DeleteEnhMetaFile>;

constexpr Colour kPaper = MakeColour(10, 200, 30);
constexpr Colour kRed = MakeColour(250, 0, 5);

// 300 by 200 pixels, with the top left and the bottom right quarter painted and a shape between them.
void Paint(HDC dc)
{
    const UniqueBrush brush(CreateSolidBrush(kRed));
    // Declared after the brush and so destroyed before it, since GDI must not be asked to delete a
    // brush that is still selected.
    const ScopedSelect selection(dc, brush.Get());
    PatBlt(dc, 0, 0, 150, 100, PATCOPY);
    PatBlt(dc, 150, 100, 150, 100, PATCOPY);
    Rectangle(dc, 100, 50, 200, 150);
}

Bytes RecordEmf()
{
    // Without a file name the recording stays in memory, and without a rectangle GDI derives the
    // bounds from what is drawn. The description is two strings, each ended by a null, and one
    // more null that the literal itself supplies.
    const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, L"Maker\0Title\0");
    Paint(dc);
    const UniqueMetafile metafile(CloseEnhMetaFile(dc));
    // The call without a buffer only returns the size; the next one fills the vector.
    Bytes file(GetEnhMetaFileBits(metafile.Get(), 0, nullptr));
    GetEnhMetaFileBits(metafile.Get(), file.size(), file.data());
    return file;
}

Bytes RecordWmf()
{
    const HDC dc = CreateMetaFileW(nullptr);
    // Gives a player the extent to scale from. At 120 by 80, pixel (110, 70) then stands for (275,
    // 175) of the drawing, which lies in the red bottom right block.
    SetWindowExtEx(dc, 300, 200, nullptr);
    Paint(dc);
    const UniqueResource<HMETAFILE, DeleteMetaFile> metafile(CloseMetaFile(dc));
    Bytes file(GetMetaFileBitsEx(metafile.Get(), 0, nullptr));
    GetMetaFileBitsEx(metafile.Get(), file.size(), file.data());
    return file;
}

Bytes PlayedByGdi(const Bytes& file, int width, int height, Colour ground = kPaper)
{
    const UniqueMetafile metafile(SetEnhMetaFileBits(file.size(), file.data()));
    const OwnedPage page = Page_New(width, height, PixelFormat::Bgr24, ground);
    const RECT whole{0, 0, width, height};
    HDC dc = nullptr;
    REQUIRE_OK(Page_GetDC(page.get(), nullptr, nullptr, &dc));
    PlayEnhMetaFile(dc, metafile.Get(), &whole);
    REQUIRE_OK(Page_ReleaseDC(page.get(), dc));
    return test::PixelsOf(page->info);
}

OwnedPage Rendered(const Bytes& file, PixelFormat format)
{
    OwnedPage page = test::LoadPage(file);
    // Has to be set before the conversion, which draws the picture over this colour.
    page->info.background = kPaper;
    REQUIRE_OK(Page_Convert(page.get(), format));
    return page;
}

RgbQuad PixelAt(const CImagePage& page, uint32_t x, uint32_t y)
{
    return std::bit_cast<RgbQuad>(LoadLe<uint32_t>(&test::BgraOf(page.info)[(y * page.info.Width() + x) * 4]));
}

} // namespace

TEST_CASE("An enhanced metafile renders as GDI plays it, whole or in bands")
{
    const Bytes file = RecordEmf();
    const OwnedPage page = test::LoadPage(file);
    CHECK(page->info.format == PixelFormat::Vector);
    CHECK(page->info.Bounds() == Rect{0, 0, 300, 200});
    CHECK(PropList_GetText(page->info.properties, kPropDescription)->View().starts_with(L"Maker"));

    const Bytes expected = PlayedByGdi(file, 300, 200);
    CHECK(test::PixelsOf(Rendered(file, PixelFormat::Bgr24)->info) == expected);
    {
        const test::FileBackedPages files;
        CHECK(test::PixelsOf(Rendered(file, PixelFormat::Bgr24)->info) == expected);
    }

    OwnedPage copy;
    // Set before the copy is taken, as the copy has to carry the background with it.
    page->info.background = kPaper;
    REQUIRE_OK(Page_Duplicate(page.get(), copy));
    // The copy is still a vector here, so this only sets the size at which the conversion plays
    // it: the result equals GDI's own drawing at 60 by 90, not a filtered one of 300 by 200. The
    // detour through Indexed must lose nothing, as the picture has just a few colours.
    REQUIRE_OK(Page_Resize(copy.get(), 60, 90, ResizeFilter::Box));
    REQUIRE_OK(Page_Convert(copy.get(), PixelFormat::Indexed));
    REQUIRE_OK(Page_Convert(copy.get(), PixelFormat::Bgr24));
    CHECK(test::PixelsOf(copy->info) == PlayedByGdi(file, 60, 90));
}

TEST_CASE("What a metafile leaves untouched is clear, and has the background's colour")
{
    const OwnedPage colour = Rendered(RecordEmf(), PixelFormat::Bgra32);
    // (20, 20) lies in the painted top left block, (280, 20) in the top right quarter, which no
    // call touches.
    CHECK(PixelAt(*colour, 20, 20) == ToRgbQuad(kRed | kNoColour));
    CHECK(PixelAt(*colour, 280, 20) == ToRgbQuad(kPaper));

    const OwnedPage gray = Rendered(RecordEmf(), PixelFormat::GrayAlpha);
    CHECK(PixelAt(*gray, 20, 20) == RgbQuad{75, 75, 75, 255});
    CHECK(PixelAt(*gray, 280, 20) == GrayEntry(123));

    const OwnedPage mono = Page_New(300, 200, PixelFormat::Mono, 0);
    // The renderer is called directly, onto a page whose two colours are set by hand, so paper has
    // to come out as entry 0 and red as entry 1.
    mono->info.palette = {ToRgbQuad(kPaper), ToRgbQuad(kRed)};
    REQUIRE_OK(MetaPic_RenderMono(test::LoadPage(RecordEmf())->info, mono->info, kPaper, mono->progress));
    CHECK((ToColour(PixelAt(*mono, 20, 20)) == kRed && ToColour(PixelAt(*mono, 280, 20)) == kPaper));
}

TEST_CASE("A part of a metafile is drawn only inside its destination")
{
    CDibSurface surface;
    REQUIRE(surface.Create(nullptr, 40, 40, PixelFormat::Bgr24));
    const RECT destination{10, 10, 30, 30};
    REQUIRE_OK(Page_DrawScaled(test::LoadPage(RecordEmf()).get(), surface.Dc(), &destination, {20, 20, 40, 40},
                               DrawFlags::None, ResizeFilter::Box));
    // The part that is drawn lies within the red block, so red would also appear outside if the
    // clip failed. Column 10 and row 29 are the outermost ones inside; column 9 and row 30 lie
    // just beyond and still read 0.
    CHECK(GetPixel(surface.Dc(), 10, 29) == kRed);
    CHECK(GetPixel(surface.Dc(), 9, 29) == 0);
    CHECK(GetPixel(surface.Dc(), 10, 30) == 0);
}

TEST_CASE("Windows metafiles take their size from GDI, and placeable ones from their header")
{
    const Bytes wmf = RecordWmf();
    const OwnedPage page = test::LoadPage(wmf);
    // The page holds the Windows metafile as an enhanced one, so the header that GDI reports for
    // it gives the size to expect.
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(static_cast<HENHMETAFILE>(page->info.metafile), sizeof(header), &header);
    CHECK(page->info.Bounds() == RectOfSize(RectWidth(header.rclBounds), RectHeight(header.rclBounds)));

    Bytes apm{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 10, 0, 20, 0, 130, 0, 100, 0, 0xA0, 0x05, 0, 0, 0, 0, 0, 0};
    apm.insert(apm.end(), wmf.begin(), wmf.end());
    const OwnedPage placed = Rendered(apm, PixelFormat::Bgr24);
    // The box in the header runs from 10 to 130 and from 20 to 100, hence 120 by 80, whatever
    // extent the recording has.
    CHECK(placed->info.Bounds() == Rect{0, 0, 120, 80});
    CHECK(PropList_GetInt(placed->info.properties, kPropFormat) == FourCcBe("AMF "));
    CHECK((ToColour(PixelAt(*placed, 110, 70)) == kRed && ToColour(PixelAt(*placed, 110, 10)) == kPaper));

    OwnedPage none;
    // Cuts right after the 22 bytes of the added header, 8 bytes into the metafile behind it, and
    // 8 bytes before the end.
    for (const size_t size : {size_t{22}, size_t{30}, apm.size() - 8})
        CHECK(test::LoadPage(std::span(apm).first(size), none) == kImgInvalidFileFormat);
}

TEST_CASE("A bad description is left out, and a record that leads nowhere is refused")
{
    Bytes file = RecordEmf();
    auto* header = reinterpret_cast<ENHMETAHEADER*>(file.data());
    // Claims far more characters than the file holds. The page must still load, just without this
    // property.
    header->nDescription = 0x40000000;
    CHECK(!PropList_Find(test::LoadPage(file)->info.properties, kPropDescription));

    // The first record's length leads to the second record, whose own length of 0 would keep a
    // walk along the records on one spot. The description is still bad, but the check above shows
    // that it alone does not get the file refused.
    reinterpret_cast<EMR*>(&file[header->nSize])->nSize = 0;
    OwnedPage page;
    CHECK(test::LoadPage(file, page) == kImgInvalidFileFormat);
}

TEST_CASE("A metafile whose rows are wider than the page's window renders the same a piece of columns at a time")
{
    const Bytes file = RecordEmf();
    constexpr uint32_t kWide = 30'000; // at three bytes a pixel, a row is wider than the window of pages in files
    constexpr uint32_t kRows = 5;
    for (const PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32, PixelFormat::Mono})
    {
        CAPTURE(format);
        const auto render = [&] {
            OwnedPage page = test::LoadPage(file);
            page->info.background = kPaper;
            REQUIRE_OK(Page_Resize(page.get(), kWide, kRows, ResizeFilter::Box));
            REQUIRE_OK(Page_Convert(page.get(), format));
            return test::PixelsOf(page->info);
        };
        const Bytes whole = render();
        // The first render has run in memory, the next runs while this object lives. It ends with
        // the loop's body, so the next format starts in memory again.
        const test::FileBackedPages files;
        CHECK(render() == whole);
    }
}

TEST_CASE("A picture that draws on little of its rows and columns renders its ground around that as GDI plays it")
{
    struct Sparse
    {
        int width;
        int height;
    };
    // Marks in two corners give the picture its size; a small square lies between them. Short lines of one row, apart,
    // are drawn in the colours of the grounds that the picture is played over.
    const auto record = [](const Sparse& size) {
        const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        SetPixelV(dc, 0, 0, kRed);
        SetPixelV(dc, size.width - 1, size.height - 1, kRed);
        const UniqueBrush brush(CreateSolidBrush(kRed));
        const ScopedSelect selection(dc, brush.Get());
        // Can reach past the nominal size: for 3 by 5 it starts at (1, 2) and ends at (4, 7). That
        // is why the test takes the bounds from the loaded page and not from `size`.
        PatBlt(dc, size.width / 2, size.height / 2, std::min(size.width, 9), std::min(size.height, 9), PATCOPY);
        const Colour grounds[] = {kPaper, ToColour(kBlackEntry), ToColour(kWhiteEntry)};
        for (int i = 0; i < static_cast<int>(std::size(grounds)); ++i)
        {
            const UniqueBrush line(CreateSolidBrush(grounds[i]));
            const ScopedSelect lineSelection(dc, line.Get());
            // For a width of 3 the length is 3 / 5 = 0, so that picture gets no lines.
            PatBlt(dc, size.width * (i + 1) / 5, size.height * (i + 1) / 5, std::min(size.width / 5, 20), 1, PATCOPY);
        }
        const UniqueMetafile metafile(CloseEnhMetaFile(dc));
        Bytes file(GetEnhMetaFileBits(metafile.Get(), 0, nullptr));
        GetEnhMetaFileBits(metafile.Get(), file.size(), file.data());
        return file;
    };
    // Untouched pixels, which show the ground whatever it is, are clear and have the background's colour; drawn ones
    // are opaque.
    const auto withAlpha = [](const Bytes& file, const Rect& bounds) {
        const Bytes played = PlayedByGdi(file, bounds.right, bounds.bottom);
        const Bytes onBlack = PlayedByGdi(file, bounds.right, bounds.bottom, ToColour(kBlackEntry));
        const Bytes onWhite = PlayedByGdi(file, bounds.right, bounds.bottom, ToColour(kWhiteEntry));
        Bytes expected;
        for (size_t i = 0; i < played.size(); i += 3)
        {
            // One channel is enough, as a drawn pixel has the same blue over both grounds. The
            // black line gives 0 and 0, the white one 255 and 255, so both count as drawn, and so
            // does the line in the paper's colour.
            const bool untouched = onBlack[i] == 0 && onWhite[i] == 255;
            expected.insert(expected.end(),
                            {played[i], played[i + 1], played[i + 2], untouched ? uint8_t{0} : uint8_t{255}});
        }
        return expected;
    };
    for (const Sparse size : {Sparse{40, 30'000}, Sparse{50'000, 2}, Sparse{3, 5}})
    {
        CAPTURE(size.width);
        const Bytes file = record(size);
        const Rect bounds = test::LoadPage(file)->info.Bounds();
        const Bytes played = PlayedByGdi(file, bounds.right, bounds.bottom);
        // 250 is the red of kRed and occurs in no other colour used here, so this makes sure that
        // GDI drew the marks before its result serves as the reference.
        REQUIRE(std::count(played.begin(), played.end(), uint8_t{250}) >= 3);
        const Bytes opaque = withAlpha(file, bounds);
        for (const bool inFiles : {false, true})
        {
            CAPTURE(inFiles);
            // Stays empty in the first round, so that pages live in memory, and ends with each
            // round.
            std::optional<test::FileBackedPages> files;
            if (inFiles)
                files.emplace();
            CHECK(test::PixelsOf(Rendered(file, PixelFormat::Bgr24)->info) == played);
            CHECK(test::BgraOf(Rendered(file, PixelFormat::Bgra32)->info) == opaque);
        }
    }
}
