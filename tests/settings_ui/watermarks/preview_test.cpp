#include "imaging/gdi/page_drawing.h"
#include "settings_ui/previews/watermark_overlay.h"
#include "tests/support/sheet/sheet.h"

namespace
{

// One pixel for each millimetre.
constexpr SIZE kOverlay = {210, 297};

struct Ink
{
    explicit Ink(OwnedPage overlay) : page(std::move(overlay))
    {
        REQUIRE(page);
        FrameBufLock lock;
        REQUIRE(Succeeded(Page_LockRect(page.get(), nullptr, LockFlags::Read, &lock)));
        for (int y = 0; y < kOverlay.cy; ++y)
        {
            for (int x = 0; x < kOverlay.cx; ++x)
                Add(x, y, reinterpret_cast<const RgbQuad*>(lock.Row(y))[x]);
        }
        REQUIRE(Succeeded(Page_UnlockRect(page.get(), &lock)));
    }

    void Add(int x, int y, RgbQuad pixel)
    {
        if (pixel.reserved == 0)
            return;
        const RECT dot = RectAt(x, y, 1, 1);
        UnionRect(&bounds, &bounds, &dot);
        if (pixel.green < 64 && pixel.reserved > 32)
            UnionRect(&darkBounds, &darkBounds, &dot);
        strongest = std::max<int>(strongest, pixel.reserved);
        colour = ToColour(pixel);
        ++count;
    }

    OwnedPage page;
    RECT bounds = {};
    RECT darkBounds = {};
    int strongest = 0;
    int count = 0;
    Colour colour = 0;
};

bool IsNear(const RECT& a, const RECT& b, int tolerance = 2)
{
    return std::max({abs(a.left - b.left), abs(a.top - b.top), abs(a.right - b.right), abs(a.bottom - b.bottom)}) <=
           tolerance;
}

WatermarkThumbnail Thumbnail(const std::string& name)
{
    return LoadWatermarkThumbnail(test::FixturePath(name).c_str());
}

WatermarkRecord PictureRecord()
{
    WatermarkRecord record;
    record.type = WatermarkType::Graphic;
    return record;
}

} // namespace

TEST_CASE("a picture is aligned, turned, fitted and made translucent")
{
    struct Case
    {
        uint32_t align;
        int rotate;
        int opacity;
        bool fit;
        bool keepAspect;
        int offset;
        RECT bounds;
        int alpha;
    };
    constexpr Case kCases[] = {
        {0x11, 0, 100, false, true, 0, {55, 123, 155, 173}, 255},
        {0x00, 0, 50, false, true, 100, {10, 10, 110, 60}, 127},
        {0x22, 0, 100, false, false, 0, {110, 197, 210, 297}, 255},
        {0x02, 90, 20, false, true, 0, {160, 0, 210, 100}, 51},
        {0x20, 45, 100, false, true, 0, {0, 191, 106, 297}, 255},
        {0x00, 0, 100, false, true, -300, {0, 0, 70, 20}, 255},
        {0x00, 0, 100, true, true, 100, {0, 96, 210, 201}, 255},
        {0x00, 90, 100, true, true, 0, {31, 0, 179, 297}, 255},
        {0x00, 0, 100, true, false, 0, {0, 0, 210, 297}, 255},
        {0x11, 0, 0, false, true, 0, {}, 0},
    };
    const WatermarkThumbnail thumbnail = Thumbnail("small_RGB.png");
    for (const Case& c : kCases)
    {
        WatermarkRecord record = PictureRecord();
        std::tie(record.align, record.rotate, record.opacity, record.fit, record.keepAspect) =
            std::tie(c.align, c.rotate, c.opacity, c.fit, c.keepAspect);
        record.offsetX = record.offsetY = c.offset;
        const Ink ink(ComposePictureOverlay(record, thumbnail, kOverlay));
        INFO("case ", &c - kCases, ": ", ink.bounds);
        CHECK(IsNear(ink.bounds, c.bounds));
        CHECK(ink.strongest == c.alpha);
    }
}

TEST_CASE("pictures of every format become thumbnails")
{
    for (const std::string mode : {"1", "P", "L", "LA", "RGB", "RGBA"})
    {
        for (const auto& [name, width] : {std::pair{"small_", 100u}, {"large_", 250u}})
        {
            INFO(std::string(name), mode);
            const WatermarkThumbnail thumbnail = Thumbnail(name + mode + ".png");
            REQUIRE(thumbnail.page);
            CHECK(thumbnail.page->info.Bounds() == RectOfSize(width, width / 2));
            CHECK(IsNear(Ink(ComposePictureOverlay(PictureRecord(), thumbnail, kOverlay)).darkBounds,
                         {55, 123, 105, 173}));
        }
    }
    CHECK_FALSE(Thumbnail("missing.png").page);
}

TEST_CASE("a vector picture is rendered at the thumbnail's size")
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"box.emf";
    const HDC dc = CreateEnhMetaFileW(nullptr, path.c_str(), nullptr, nullptr);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 0, 0, 600, 300);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));

    const WatermarkThumbnail thumbnail = LoadWatermarkThumbnail(path.c_str());
    REQUIRE(thumbnail.page);
    CHECK(thumbnail.page->info.Width() == 250);
    CHECK(IsNear(Ink(ComposePictureOverlay(PictureRecord(), thumbnail, kOverlay)).darkBounds, {55, 123, 155, 173}));
}

TEST_CASE("a positive angle turns text and picture counter-clockwise")
{
    WatermarkRecord record = PictureRecord();
    record.rotate = 60;
    const RECT darkHalf = Ink(ComposePictureOverlay(record, Thumbnail("small_RGB.png"), kOverlay)).darkBounds;
    record.type = WatermarkType::Text;
    record.text = L"WW            ";
    const RECT start = Ink(ComposeTextOverlay(record, kOverlay)).bounds;
    for (const RECT& leftEnd : {darkHalf, start})
    {
        CHECK(leftEnd.left + leftEnd.right < kOverlay.cx - 10);
        CHECK(leftEnd.top + leftEnd.bottom > kOverlay.cy + 10);
    }
}

TEST_CASE("a text has its colour, its opacity and its place")
{
    WatermarkRecord record;
    record.text = L"HHHH";
    record.color = RGB(10, 200, 30);
    record.opacity = 40;
    record.align = 0x22;

    const Ink automatic(ComposeTextOverlay(record, kOverlay));
    CHECK(automatic.colour == record.color);
    CHECK(automatic.strongest == 102);
    CHECK(abs(automatic.bounds.left + automatic.bounds.right - kOverlay.cx) < 6);
    CHECK(abs(automatic.bounds.top + automatic.bounds.bottom - kOverlay.cy) < 12);
    CHECK(WidthOf(automatic.bounds) == doctest::Approx(180).epsilon(0.07));

    record.fontOutline = true;
    const Ink outline(ComposeTextOverlay(record, kOverlay));
    CHECK(IsNear(outline.bounds, automatic.bounds, 4));
    CHECK(outline.count < automatic.count / 2);

    // 72 points are 25 mm, of which capitals take about seven tenths.
    record.fontOutline = record.autoFontSize = false;
    record.fontSize = 72;
    record.offsetX = record.offsetY = -500;
    const RECT corner = Ink(ComposeTextOverlay(record, kOverlay)).bounds;
    CHECK(HeightOf(corner) == doctest::Approx(18).epsilon(0.15));
    CHECK(abs(corner.right - 158) <= 3);
    CHECK(abs(corner.bottom - 242) <= 3);

    record.text = L"";
    CHECK_FALSE(ComposeTextOverlay(record, kOverlay));
}

TEST_CASE("sizes without area show an empty page")
{
    const WatermarkThumbnail thread = Thumbnail("thread.png");
    CHECK(thread.page->info.Bounds() == RectOfSize(250, 1));
    WatermarkRecord record = PictureRecord();
    CHECK_FALSE(ComposePictureOverlay(record, thread, kOverlay));
    record.fit = true;
    CHECK_FALSE(ComposePictureOverlay(record, thread, kOverlay));
    record.fit = false;
    record.width = 0;
    CHECK_FALSE(ComposePictureOverlay(record, Thumbnail("small_L.png"), kOverlay));
}
