/*
 * Prints a job through the library's exports: StartDrv, StartJob, the pages, EndJob, FinishDrv.
 * Each page is started at the size its DEVMODE gives, filled by one draw method of SamplePages,
 * and finished. A draw method first adds objects such as brushes, paths and surfaces to the job,
 * then names them by the references it got back when it calls the drawing operations. Expect turns
 * a refused call into an exception, which skips the rest of the job except FinishDrv.
 */
#include "stand_ins/host/sample_job.h"

#include "foundation/scope_exit.h"

#include <bit>
#include <string_view>
#include <vector>

namespace
{

constexpr wchar_t kPrinterName[] = L"PDF-Quillet 4.0 for Varek";
constexpr uint32_t kJobId = 1;
constexpr uint32_t kJobComplete = 0;
constexpr int32_t kTextEscape = -5650;
// POINTFIX coordinates have four fractional bits, so 1200 is stored as 19200.
constexpr int32_t kFixedOne = 16;
// A MIX holds the foreground's raster operation in the low byte and the background's in the next.
constexpr uint32_t kMixCopy = R2_COPYPEN << 8 | R2_COPYPEN;
// A ROP4 is two ROP3 codes, one byte for the foreground and one for the background. Both are 0xCC
// here, the copy of the source, so a mask would make no difference.
constexpr uint32_t kRopSourceCopy = 0xCCCC;
// The third byte is the constant alpha, 0x80 or 128 of 255. The zeros mean AC_SRC_OVER and no
// alpha per pixel.
constexpr uint32_t kHalfTransparent = 0x00800000; // a BLENDFUNCTION
constexpr uint8_t kClipRectangle = 1;
constexpr uint32_t kOneBit = 1;
// A code for the bitmap format, as in the BMF_ constants, and not a number of bits.
constexpr uint32_t kTwentyFourBits = 5;

void Expect(bool succeeded, const std::string& what)
{
    if (!succeeded)
        throw std::runtime_error("the job failed at " + what);
}

class SamplePages
{
public:
    SamplePages(const DriverLibrary& driver, JobRecorder* job) : m_driver(driver), m_job(job) {}

    // The content comes as a pointer to a member function, so the sequence of starting and
    // finishing a page is written only once.
    void Print(const DEVMODEW& devmode, void (SamplePages::*draw)())
    {
        int32_t width = 0;
        int32_t height = 0;
        m_driver.GetPageSize(&devmode, &width, &height, TRUE);
        // The size must follow the orientation: if GetPageSize gives 2400 by 3300, a landscape
        // page starts as 3300 by 2400.
        if (devmode.dmOrientation == DMORIENT_LANDSCAPE)
            std::swap(width, height);
        Expect(m_driver.StartPage(m_job, &devmode, width, height, devmode.dmOrientation, devmode.dmPrintQuality, 0),
               "the start of a page");
        (this->*draw)();
        m_driver.FinishPage(m_job);
    }

    void DrawShapes()
    {
        const JobRef ink = Brush(RGB(20, 60, 140));
        const JobRef paint = Brush(RGB(250, 200, 40));
        const JobRef path = Triangle();
        // Lengths drawn and skipped in turn: 24 on, 12 off.
        const uint32_t dashes[] = {24, 12};
        const LINEATTRS dashed{.elWidth = 6, .cstyle = std::size(dashes), .pstyle = dashes};
        const JobRef pen = m_driver.Job_AddLineAttrs(m_job, &dashed);
        // The transform carries floats as their bit patterns. A plain conversion would store the
        // integer 1, which read as a float is almost zero.
        const uint32_t one = std::bit_cast<uint32_t>(1.0f);
        const TransformValues identity{{one, 0, 0, one, 0, 0}};
        const JobRef transform = m_driver.Job_AddXForm(m_job, 0, &identity);

        // Top and bottom are equal, so the line is level.
        const RECTL rule{200, 300, 2200, 300};
        const FillRefs fill{kNoObject, {path, paint}};
        const StrokeRefs stroke{kNoObject, {path, ink, pen, transform}};
        const StrokeFillRefs both{kNoObject, {path, ink, pen, transform, paint}};
        Expect(m_driver.Job_OperLineTo(m_job, kNoObject, ink, nullptr, &rule, &rule, kMixCopy), "a line");
        Expect(m_driver.Job_OperFillPath(m_job, &fill, &kClip, &kOrigin, kMixCopy, WINDING), "a fill");
        Expect(m_driver.Job_OperStrokePath(m_job, &stroke, nullptr, nullptr, kMixCopy), "a stroke");
        Expect(m_driver.Job_OperStrokeFillPath(m_job, &both, nullptr, nullptr, kMixCopy, WINDING), "a filled stroke");

        // TRIVERTEX colours have 16 bits a channel, so 0xFF00 is an 8-bit 255. The band runs from
        // red at the left to blue at the right.
        const TRIVERTEX corners[] = {{200, 1600, 0xFF00, 0, 0, 0}, {2200, 1900, 0, 0, 0xFF00, 0}};
        // Indices into corners: the upper left vertex, then the lower right.
        const GRADIENT_RECT band{0, 1};
        const RECTL extents{200, 1600, 2200, 1900};
        Expect(m_driver.Job_OperGFill(m_job, kNoObject, kNoObject, nullptr, corners, std::size(corners), &band, 1,
                                      &extents, nullptr, GRADIENT_FILL_RECT_H),
               "a gradient");
        Write(L"Shapes", {200, 250});
    }

    void DrawPictures()
    {
        const uint32_t blackAndWhite[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
        const XLATEOBJ palette{.cEntries = std::size(blackAndWhite), .pulXlate = blackAndWhite};
        const JobRef translation = m_driver.Job_AddXLate(m_job, &palette);
        // Strides are in bytes and multiples of four. 400 pixels of three bytes make 1200, which
        // needs no padding.
        const JobRef photo = Picture({400, 300}, kTwentyFourBits, 400 * 3);
        // 400 bits are 50 bytes, padded to 52.
        const JobRef mask = Picture({400, 300}, kOneBit, 52);

        const BlitRefs plain{.source = photo};
        const BlitRefs masked{.other = translation, .source = photo, .mask = mask};
        const CopyRefs copy{.source = photo};
        // 320 by 240 pixels. The first two places have that same size, for the operations that do
        // not scale; the third is three times as large and the last two are twice as large.
        const RECTL detail{40, 30, 360, 270};
        const POINTL corner{detail.left, detail.top};
        const RECTL places[] = {{200, 400, 520, 640},
                                {600, 400, 920, 640},
                                {200, 700, 1160, 1420},
                                {1200, 700, 1840, 1180},
                                {200, 1500, 840, 1980}};
        // The upper left, upper right and lower left corners. The fourth follows from them: (1800
        // + 1300 - 1200, 1400 + 2000 - 1500) = (1900, 1900).
        const POINTFIX slanted[] = {Fixed(1200, 1500), Fixed(1800, 1400), Fixed(1300, 2000)};
        Expect(m_driver.Job_OperBitBlt(m_job, &plain, &kClip, &places[0], &corner, nullptr, nullptr, kRopSourceCopy),
               "a transfer");
        Expect(m_driver.Job_OperCopyBits(m_job, &copy, nullptr, &places[1], &corner), "a copy");
        Expect(m_driver.Job_OperStretchBlt(m_job, &masked, nullptr, &places[2], &detail, &corner, nullptr, HALFTONE),
               "a stretched transfer");
        Expect(m_driver.Job_OperTBlt(m_job, &copy, nullptr, &places[3], &detail, RGB(0, 0, 0), 0),
               "a transparent transfer");
        Expect(m_driver.Job_OperAlphaBlend(m_job, &copy, kHalfTransparent, nullptr, &places[4], &detail), "a blend");
        Expect(m_driver.Job_OperPlgBlt(m_job, &plain, nullptr, &detail, nullptr, nullptr, slanted, COLORONCOLOR),
               "a slanted transfer");
        Write(L"Pictures", {200, 250});
    }

    void DrawWords()
    {
        Write(L"This page lies on its side,", {300, 400});
        Write(L"so it carries a DEVMODE of its own.", {300, 500});
    }

private:
    // Rectangular complexity means that the bounds alone describe the clip.
    static constexpr CLIPOBJ kClip{.rclBounds = {150, 150, 2300, 3100}, .iDComplexity = kClipRectangle};
    static constexpr POINTL kOrigin{};

    static POINTFIX Fixed(int32_t x, int32_t y) { return {x * kFixedOne, y * kFixedOne}; }

    // The colour travels beside the BRUSHOBJ, which stays zeroed.
    JobRef Brush(COLORREF colour)
    {
        const BRUSHOBJ solid{};
        return m_driver.Job_AddBrush(m_job, &solid, colour, 0, nullptr);
    }

    JobRef Triangle()
    {
        const POINTFIX points[] = {Fixed(1200, 500), Fixed(2000, 1400), Fixed(400, 1400)};
        // Picks the extremes by hand, so it must change with the points. The values stay in fixed
        // point: the left edge is 400 * 16 = 6400.
        const RECTL bounds{points[2].x, points[0].y, points[1].x, points[1].y};
        const PathHeader header{.curveCount = std::size(points)};
        const Subpath outline{.pointCount = std::size(points), .points = points};
        return m_driver.Job_AddPath(m_job, &header, &bounds, 1, &outline);
    }

    // The pixel buffer lasts only until this method returns.
    JobRef Picture(SIZEL size, uint32_t formatClass, int32_t stride)
    {
        std::vector<uint8_t> pixels(stride * size.cy);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i % stride ^ i / stride);
        // Top-down: the first scan line is the start of the buffer, and the stride is positive.
        const SURFOBJ surface{.sizlBitmap = size,
                              .cjBits = static_cast<uint32_t>(pixels.size()),
                              .pvBits = pixels.data(),
                              .pvScan0 = pixels.data(),
                              .lDelta = stride,
                              .iBitmapFormat = formatClass,
                              .fjBitmap = kBitmapTopDown};
        return m_driver.Job_AddSurf(m_job, &surface, nullptr);
    }

    // Adds a font and a brush of its own on each call, so a page with two lines adds two of each.
    void Write(std::wstring_view text, POINTL baseline)
    {
        constexpr LONG kAdvance = 40;
        constexpr LONG kHeight = 70;
        constexpr char kFontData[] = "the outlines of a font";
        // The first entry is the size of the whole table in bytes, 12.
        constexpr uint32_t kMetrics[] = {3 * sizeof(uint32_t), kAdvance, kHeight};
        const FONTOBJ face{.flFontType = TRUETYPE_FONTTYPE};
        const JobRef font = m_driver.Job_AddFont(m_job, &face, kMetrics, kFontData, sizeof(kFontData), 0, 0);

        const auto count = static_cast<LONG>(text.size());
        std::vector<GLYPHPOS> glyphs;
        for (LONG i = 0; i < count; ++i)
            glyphs.push_back({.ptl = {baseline.x + i * kAdvance, baseline.y}});
        const RECTL box{baseline.x, baseline.y - kHeight, baseline.x + count * kAdvance, baseline.y};
        const STROBJ string{static_cast<uint32_t>(count), 0, kAdvance, box, glyphs.data(), text.data()};
        const TextRefs refs{kNoObject, {font, Brush(RGB(0, 0, 0))}};
        // The string goes in before the operation that draws it, whose references name only the
        // font and the brush. If the string is refused, the operation is not tried.
        Expect(m_driver.Job_AddStr(m_job, &string, font, 0, 0, 0, nullptr, nullptr) &&
                   m_driver.Job_OperText(m_job, &refs, nullptr, nullptr, nullptr, nullptr, kMixCopy),
               "a text");
    }

    const DriverLibrary& m_driver;
    JobRecorder* m_job;
};

} // namespace

void PrintSampleJob(const DriverLibrary& driver, const DrvDevmode* settings)
{
    DrvDevmode portrait = {};
    driver.GetDefDM(nullptr, kPrinterName, &portrait.publicPart);
    // The caller's settings replace the defaults entirely, so this DEVMODE may be landscape in
    // spite of its name.
    if (settings)
        portrait = *settings;
    driver.FillCallApp(&portrait.publicPart);
    // Copied after FillCallApp, so that both DEVMODEs carry what that call may have filled in.
    DrvDevmode landscape = portrait;
    landscape.publicPart.dmOrientation = DMORIENT_LANDSCAPE;

    JobRecorder* job = driver.StartDrv(nullptr, kPrinterName);
    // Runs on an exception too, so the recorder is given back however the job ends.
    const ScopeExit finish([&] { driver.FinishDrv(job); });
    Expect(driver.StartJob(job, L"Sample job", kJobId, &portrait.publicPart, 0), "its start");

    constexpr std::string_view kGreeting = "Printed by the stand-in host";
    // The length leaves out the terminator: 28 bytes.
    driver.Escape(job, kTextEscape, kGreeting.size(), kGreeting.data(), 0, nullptr);

    SamplePages pages(driver, job);
    pages.Print(portrait.publicPart, &SamplePages::DrawShapes);
    pages.Print(portrait.publicPart, &SamplePages::DrawPictures);
    pages.Print(landscape.publicPart, &SamplePages::DrawWords);
    driver.EndJob(job, kJobComplete);
}
