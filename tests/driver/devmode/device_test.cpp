/*
 * Puts the driver's device questions to its exported functions directly: capabilities, default
 * DEVMODE, validation, conversion and page size. Most tests start from kDevmodeTemplate, change a
 * few fields, run the result through Validated and compare the public part, the private part and
 * the answers of PageSize and List with each other. Custom forms come from profiles that
 * LabelProfile saves, or from registry keys written by hand. The import hooks answer from
 * g_measurementSystem and g_storedDevmode, so a test sets these before it calls the driver.
 */
#include "driver/devmode/validation.h"
#include "driver/exports/driver_api.h"
#include "driver/settings/paper_forms.h"
#include "tests/driver/settings_support.h"
#include "tests/support/import_hook.h"

#include <algorithm>
#include <functional>
#include <winspool.h>

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace
{

// Longer than dmDeviceName can hold.
constexpr wchar_t kPrinter[] = L"A printer for the tests of the device questions";
// The code of the first custom form. The next one gets 357, while the user's own size has 256,
// DMPAPER_USER.
constexpr uint16_t kLabelCode = 356;

// Gives a profile of the printer the custom form "Label".
struct LabelProfile : test::CleanRegistry
{
    // The CleanRegistry base is constructed before this body runs, so the profile is saved after
    // its set-up and the object must outlive the questions that need the form. The sizes are
    // tenths of a millimetre: 50 x 80 mm.
    LabelProfile(const wchar_t* printer, const wchar_t* name)
    {
        const CParamTree profile(kProfileTable);
        const ParamRef form = profile.Find(L"CustomForms").AddItem();
        form.SetString(L"Name", L"Label");
        form.SetInt(L"Width", 500);
        form.SetInt(L"Height", 800);
        REQUIRE(SaveProfile(profile, printer, name));
    }
};

// What FakeLocale answers: '1' is the US system, with Letter and inches, and '0' the metric one,
// with A4 and millimetres.
char g_measurementSystem;

int WINAPI FakeLocale(LCID, LCTYPE, char* text, int)
{
    text[0] = g_measurementSystem;
    return 1;
}

DrvDevmode g_storedDevmode;

BOOL WINAPI FakeGetPrinter(HANDLE, DWORD level, BYTE* buffer, DWORD size, DWORD* needed)
{
    *needed = sizeof(PRINTER_INFO_2W);
    // The usual two calls: the first fails but tells the size, the second brings the buffer. The
    // size of level 2 is asked for at level 4 too, whose structure is smaller.
    if (size < *needed)
        return FALSE;
    // Level 2 points into the global instead of copying it behind the structure. Any other level
    // is answered as level 4, with kPrinter as the name even if the printer was opened under an
    // alias.
    if (level == 2)
        reinterpret_cast<PRINTER_INFO_2W*>(buffer)->pDevMode = &g_storedDevmode.publicPart;
    else
        reinterpret_cast<PRINTER_INFO_4W*>(buffer)->pPrinterName = const_cast<wchar_t*>(kPrinter);
    return TRUE;
}

DrvDevmode Asking(DWORD fields)
{
    DrvDevmode devmode = kDevmodeTemplate;
    // dmFields says which public fields count as asked for. The others keep the template's values,
    // such as A4 as the paper.
    devmode.publicPart.dmFields = fields;
    return devmode;
}

// In place, as the spooler's callers often do it.
DrvDevmode Validated(DrvDevmode devmode, BOOL expected = FALSE)
{
    // The parameter is a copy, so a caller can change its input and validate it again. Clamped
    // values still return FALSE here; the tests expect TRUE for an orientation that does not
    // exist.
    CHECK(DAPI_2k_ValidateSetDrvDM(nullptr, kPrinter, &devmode.publicPart, &devmode.publicPart) == expected);
    return devmode;
}

std::pair<int32_t, int32_t> PageSize(const DrvDevmode& devmode, bool inDots)
{
    std::pair<int32_t, int32_t> size;
    DAPI_2k_GetPageSize(&devmode.publicPart, &size.first, &size.second, inDots);
    return size;
}

template <typename Entry>
std::vector<Entry> List(uint16_t capability, const DEVMODEW* devmode = nullptr)
{
    // The first call, without a buffer, gives the count, and the second fills the list. Entry must
    // have the size of the capability's record, such as 64 characters for DC_PAPERNAMES, or the
    // second call would write past the end. A capability that answers -1 cannot be listed, as -1
    // would become a huge length.
    std::vector<Entry> list(DAPI_2k_DrvDeviceCapabilities(nullptr, kPrinter, capability, nullptr, devmode));
    CHECK(DAPI_2k_DrvDeviceCapabilities(nullptr, kPrinter, capability, list.data(), devmode) == std::ssize(list));
    return list;
}

} // namespace

TEST_CASE("capabilities answer by their numbers")
{
    // The index is the capability's number. DC_PAPERS (2), DC_PAPERSIZE (3) and DC_PAPERNAMES (16)
    // must give the same 43, because callers read the three lists side by side. The extents at 4
    // and 5 pack two words: 0x007F is 127, the least side, and 0x7FFF is 32767, the most a public
    // field holds.
    const int32_t expected[] = {-1, 0x10C1F, 43,  43, 0x007F007F, 0x7FFF7FFF, 1, 0,   220, 1080, 1025, 1024,
                                1,  10,      0,   6,  43,         90,         1, -1,  -1,  -1,   0,    -1,
                                -1, -1,      400, 1,  -1,         43,         0, 400, 1,   7,    -1};
    for (uint16_t capability = 0; capability < std::size(expected); ++capability)
    {
        CAPTURE(capability);
        CHECK(DAPI_2k_DrvDeviceCapabilities(nullptr, kPrinter, capability, nullptr, nullptr) == expected[capability]);
    }
    CHECK(List<uint16_t>(DC_BINS) == std::vector<uint16_t>{7});
    CHECK(List<std::array<wchar_t, 24>>(DC_BINNAMES)[0].data() == L"Main Tray"sv);
    CHECK(List<uint32_t>(DC_NUP).back() == 16);
    CHECK(List<SIZE>(DC_ENUMRESOLUTIONS).back().cy == 2400);
}

TEST_CASE("the paper lists hold the forms of the DEVMODE's profile, and then the user's size")
{
    const LabelProfile profile(kPrinter, L"Shipping");
    DrvDevmode devmode = Asking(0);
    devmode.privatePart.SetProfileName(L"Shipping");
    devmode.privatePart.customWidth = 1234;

    const auto codes = List<uint16_t>(DC_PAPERS, &devmode.publicPart);
    const auto sizes = List<SIZE>(DC_PAPERSIZE, &devmode.publicPart);
    const auto names = List<std::array<wchar_t, 64>>(DC_PAPERNAMES, &devmode.publicPart);
    // 42 standard forms, the one of the profile and the user's size: 42 + 1 + 1 = 44. The user's
    // size comes last, after any custom forms, and later tests rely on that when they call back()
    // on the list.
    REQUIRE(codes.size() == 44);
    CHECK(std::tuple(codes[0], sizes[0].cx, names[0].data()) == std::tuple(1, 2159, L"Letter/ANSI A"sv));
    CHECK(std::tuple(codes[42], sizes[42].cy, names[42].data()) == std::tuple(kLabelCode, 800, L"Label"sv));
    CHECK(std::tuple(codes[43], sizes[43].cx, names[43].data()) == std::tuple(256, 1234, L"Custom"sv));
}

TEST_CASE("the default DEVMODE of a named printer follows the locale")
{
    const test::ImportHook locale(L"kernel32", "GetLocaleInfoA", FakeLocale);
    DrvDevmode devmode;
    // The bindings refer to devmode itself, so they show what each later DAPI_2k_GetDefDM call
    // writes.
    const auto& [publicPart, privatePart] = devmode;

    g_measurementSystem = '1';
    DAPI_2k_GetDefDM(nullptr, L"", &devmode.publicPart);
    // Without a printer name the locale plays no part: the answer is the template byte for byte,
    // though the locale is set to US here.
    CHECK(AsText(BytesOf(devmode)) == AsText(BytesOf(kDevmodeTemplate)));

    DAPI_2k_GetDefDM(nullptr, kPrinter, &devmode.publicPart);
    // dmDeviceName has 32 characters with its closing null, so 31 of the longer name are left.
    CHECK(std::wstring_view(publicPart.dmDeviceName) == std::wstring_view(kPrinter, 31));
    CHECK(std::wstring_view(publicPart.dmFormName) == L"Letter/ANSI A"sv);
    CHECK(std::tuple(publicPart.dmPaperSize, publicPart.dmPelsWidth, privatePart.customHeight, privatePart.units) ==
          std::tuple(DMPAPER_LETTER, 2159u, 2794, MeasureUnit::Inches));
    CHECK(std::wstring_view(privatePart.profileName) == L"Current"sv);

    g_measurementSystem = '0';
    DAPI_2k_GetDefDM(nullptr, kPrinter, &devmode.publicPart);
    CHECK(std::tuple(publicPart.dmPaperSize, privatePart.units) == std::tuple(DMPAPER_A4, MeasureUnit::Millimetres));
}

TEST_CASE("resolution, scale and orientation are brought within their limits")
{
    using Case = std::pair<short, short>;
    DrvDevmode input = Asking(DM_PRINTQUALITY);
    // -4 to -1 are the DMRES qualities from high to draft, each with its own dpi. 0 becomes the
    // default of 300, and anything else is clamped to 50 to 2400, which turns the unknown -5 into
    // 50.
    for (const auto& [asked, dpi] :
         {Case{-4, 2400}, {-3, 300}, {-2, 150}, {-1, 72}, {0, 300}, {-5, 50}, {30, 50}, {601, 601}, {5000, 2400}})
    {
        input.publicPart.dmPrintQuality = asked;
        const auto [publicPart, privatePart] = Validated(input);
        CHECK(std::tuple(publicPart.dmPrintQuality, publicPart.dmYResolution, privatePart.dpi) ==
              std::tuple(dpi, dpi, dpi));
    }

    input = Asking(DM_SCALE);
    // 0 counts as not set and becomes 100 per cent, instead of being clamped to the least scale of
    // 10 as 5 is.
    for (const auto& [asked, scale] : {Case{0, 100}, {5, 10}, {55, 55}, {999, 400}})
    {
        input.publicPart.dmScale = asked;
        const auto [publicPart, privatePart] = Validated(input);
        CHECK(std::tuple(publicPart.dmScale, privatePart.scale) == std::tuple(scale, scale));
    }

    input = Asking(DM_ORIENTATION);
    input.publicPart.dmOrientation = DMORIENT_LANDSCAPE;
    CHECK(Validated(input).publicPart.dmOrientation == DMORIENT_LANDSCAPE);
    input.publicPart.dmOrientation = 3;
    // An unknown orientation falls back to portrait and, unlike a clamped dpi or scale, is
    // reported by the return value.
    CHECK(Validated(input, TRUE).publicPart.dmOrientation == DMORIENT_PORTRAIT);
}

TEST_CASE("paper is found by its code, then by its name, or is of the user's size")
{
    constexpr DWORD kPaperFields = DM_PAPERSIZE | DM_FORMNAME | DM_PAPERWIDTH | DM_PAPERLENGTH;
    const LabelProfile profile(kPrinter, L"Current");
    DrvDevmode input = Asking(kPaperFields);
    wcscpy(input.publicPart.dmFormName, L"Label");
    // Both a code and a name are asked for, and the template's A4 code is a known one, so the name
    // "Label" is not looked at.
    CHECK(std::wstring_view(Validated(input).publicPart.dmFormName) == L"A4"sv);

    input.publicPart.dmPaperSize = 999;
    const DEVMODEW label = Validated(input).publicPart;
    CHECK(std::tuple(label.dmPaperSize, label.dmPaperWidth, label.dmPaperLength) == std::tuple(kLabelCode, 500, 800));
    // A form that was found brings its own size, so the fields for width and length are no longer
    // marked as set.
    CHECK((label.dmFields & kPaperFields) == (DM_PAPERSIZE | DM_FORMNAME));

    // Fills the name to its last character with no closing null, so a reader must stop at the
    // field's length. Neither code nor name is known now, and Letter is the last resort.
    std::ranges::fill(input.publicPart.dmFormName, L'x');
    CHECK(Validated(input).publicPart.dmPaperSize == DMPAPER_LETTER);

    // A paper code of 0 asks for the user's size. The length of 60000 is -5536 as a short and has
    // to be read as unsigned. It is then clamped to 50800, which fits the private part, while the
    // public field stops at 32767. The width of 50 rises to 127.
    input.publicPart.dmPaperSize = 0;
    input.publicPart.dmPaperWidth = 50;
    input.publicPart.dmPaperLength = static_cast<short>(60000);
    const DrvDevmode own = Validated(input);
    CHECK(std::tuple(own.publicPart.dmPaperSize, own.publicPart.dmPaperWidth, own.publicPart.dmPaperLength) ==
          std::tuple(DMPAPER_USER, 127, INT16_MAX));
    CHECK(std::pair(own.privatePart.customWidth, own.privatePart.customHeight) == std::pair(127, 50800));
    CHECK((own.publicPart.dmFields & kPaperFields) == (kPaperFields & ~DM_FORMNAME));
    CHECK(std::wstring_view(own.publicPart.dmFormName) == L""sv);
    CHECK(PageSize(own, false) == std::pair(127, 50800));
    // At the template's 300 dpi and 254 tenths of a millimetre to the inch: 127 * 300 / 254 = 150
    // and 50800 * 300 / 254 = 60000.
    CHECK(PageSize(own, true) == std::pair(150, 60000));
}

TEST_CASE("a user size beyond what the public fields hold is kept in the private part alone")
{
    struct Case
    {
        int32_t asked;
        short shown; // in dmPaperWidth, which the spooler and applications read
        // In customWidth of the private part, clamped to 50800 at most.
        int32_t kept;
    };
    DrvDevmode input = Asking(DM_PAPERWIDTH);
    input.publicPart.dmPaperSize = 0;
    for (const Case& size : {Case{32767, 32767, 32767}, {32768, 32767, 32768}, {60000, 32767, 50800}})
    {
        CAPTURE(size.asked);
        input.publicPart.dmPaperWidth = static_cast<short>(size.asked);
        const DrvDevmode once = Validated(input);
        CHECK(std::pair(once.publicPart.dmPaperWidth, once.privatePart.customWidth) ==
              std::pair(size.shown, size.kept));
        CHECK(DAPI_2k_DrvDeviceCapabilities(nullptr, kPrinter, DC_PAPERSIZE, nullptr, &once.publicPart) == 43);
        CHECK(List<SIZE>(DC_PAPERSIZE, &once.publicPart).back().cx == size.kept);
        CHECK(PageSize(once, false).first == size.kept);

        // The spooler hands the validated DEVMODE back, and a foreign private part cannot stretch the public field.
        const DrvDevmode twice = Validated(once);
        // A public width of 32767 may stand for more, so the second validation has to take the
        // width from the private part. Reading the public field alone would shrink 50800 to 32767.
        CHECK(std::pair(twice.publicPart.dmPaperWidth, twice.privatePart.customWidth) ==
              std::pair(size.shown, size.kept));
        DrvDevmode foreign = once;
        foreign.privatePart.signature = 0;
        // The signature marks the private part as the driver's own. Without it the larger width
        // there is ignored, and the public 32767 is what remains.
        CHECK(Validated(foreign).privatePart.customWidth == std::min(size.kept, 32767));
    }

    // A profile's user size reaches its DEVMODE the same way.
    ProfileRecord record(L"Poster");
    record.settings.Find(L"DevMode").SetInt(L"PapSize", DMPAPER_USER);
    record.settings.Find(L"DevMode").SetInt(L"CHeight", 40000);
    DrvDevmode poster;
    ProfileToDevMode(record, poster.publicPart, poster.privatePart, record.settings, kPrinter);
    CHECK(std::pair(poster.publicPart.dmPaperLength, poster.privatePart.customHeight) ==
          std::pair(short{INT16_MAX}, 40000));
    CHECK(Validated(poster).privatePart.customHeight == 40000);
}

TEST_CASE_FIXTURE(test::CleanRegistry, "a machine's form is offered only when a user could have made it")
{
    constexpr uint16_t kFormCode = kLabelCode;
    // The second form keeps this code even when the first is refused: codes follow a form's place
    // among the stored forms, not its place in the list.
    constexpr uint16_t kLaterLabelCode = kLabelCode + 1;
    constexpr std::pair<int32_t, int32_t> kLetter = {2159, 2794};
    // Sizes are thousandths of an inch with this unit, and tenths of a millimetre with kMetric.
    constexpr DWORD kInch = 0;
    constexpr DWORD kMetric = 1;

    // Values that are not set are missing from the form's key.
    struct Case
    {
        const char* description;
        std::optional<DWORD> width;
        std::optional<DWORD> height;
        std::optional<DWORD> unit = kMetric;
        const wchar_t* name = L"Machine";
        std::optional<SIZE> offered = std::nullopt; // in tenths of a millimetre
    };
    // Inches are converted and rounded before the bounds of 127 and 50800 apply: 8267 * 254 / 1000
    // = 2099.8 gives 2100, and 500 gives exactly 127. For 2,000,000,000 the product does not fit
    // in 32 bits, so a wrapped result could pass for a good size. The units above 0xFFFF catch a
    // comparison of the low 16 bits alone.
    const Case cases[] = {
        {"a width of two thousand million", 2'000'000'000, 800},
        {"as many thousandths of an inch", 2'000'000'000, 8000, kInch},
        {"wider than a user size", 60000, 800},
        {"narrower than a user size", 126, 2970},
        {"longer than a user size", 2100, 50801},
        {"1 x 1", 1, 1},
        {"no width", 0, 800},
        {"a negative width", 0xFFFFFFFF, 800},
        {"a unit of its own", 1000, 500, 77},
        {"a unit that is millimetres in its low 16 bits", 1000, 500, 0x10001},
        {"a unit that is inches in its low 16 bits", 1000, 500, 0x10000},
        {"a missing width", std::nullopt, 800},
        {"a missing height", 500, std::nullopt},
        {"a missing name", 500, 800, kMetric, nullptr},
        {"an empty name", 500, 800, kMetric, L""},
        {"tenths of a millimetre", 1000, 500, kMetric, L"Machine", SIZE{1000, 500}},
        {"thousandths of an inch", 8267, 5000, kInch, L"Machine", SIZE{2100, 1270}},
        {"a missing unit, which is millimetres", 1000, 500, std::nullopt, L"Machine", SIZE{1000, 500}},
        {"the bounds in millimetres", 127, 50800, kMetric, L"Machine", SIZE{127, 50800}},
        {"the bounds in inches", 500, 200000, kInch, L"Machine", SIZE{127, 50800}},
    };
    const auto writeForm = [](const wchar_t* number, const Case& form) {
        const std::wstring path =
            L"Software\\Brimvale Software\\PDF-Quillet 4.0 Varek\\Global\\CustomForms\\"s + number;
        // Removes what the case before wrote. Otherwise its values would still be there in the
        // cases that leave one out.
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, path.c_str());
        const CRegKeyEx key = test::CreateKey(HKEY_LOCAL_MACHINE, path);
        key.SetString(nullptr, L"ParamItem");
        if (form.name)
            key.SetString(L"Name", form.name);
        for (const auto& [name, value] :
             {std::pair{L"Width", form.width}, {L"Height", form.height}, {L"Unit", form.unit}})
        {
            if (value)
                key.SetDWORD(name, *value);
        }
    };
    // Written once and kept through the loop, to show that a refused form before it does not hide
    // it.
    writeForm(L"0002", {"a later good form", 500, 800, kMetric, L"Label"});

    for (const Case& form : cases)
    {
        INFO(form.description);
        writeForm(L"0001", form);
        const auto codes = List<uint16_t>(DC_PAPERS);
        const auto sizes = List<SIZE>(DC_PAPERSIZE);
        const auto names = List<std::array<wchar_t, 64>>(DC_PAPERNAMES);
        // "Label" follows the 42 standard forms, and "Machine" too if that is offered. The user's
        // size comes after it, hence label + 2 entries in all.
        const size_t label = form.offered ? 43 : 42;
        REQUIRE(codes.size() == label + 2);
        REQUIRE(sizes.size() == codes.size());
        REQUIRE(names.size() == codes.size());
        CHECK(std::tuple(codes[label], sizes[label].cx, names[label].data()) ==
              std::tuple(kLaterLabelCode, 500, L"Label"sv));
        if (form.offered)
            CHECK(std::tuple(codes[42], sizes[42].cx, sizes[42].cy, names[42].data()) ==
                  std::tuple(kFormCode, form.offered->cx, form.offered->cy, L"Machine"sv));

        // Matched by its code, or by its name, or else Letter stands in.
        DrvDevmode byCode = Asking(DM_PAPERSIZE);
        byCode.publicPart.dmPaperSize = kFormCode;
        DrvDevmode byName = Asking(DM_FORMNAME);
        wcscpy(byName.publicPart.dmFormName, L"Machine");
        const auto expected = form.offered ? std::pair<int32_t, int32_t>(form.offered->cx, form.offered->cy) : kLetter;
        for (const DrvDevmode& asked : {byCode, byName})
        {
            const DrvDevmode validated = Validated(asked);
            CHECK(validated.publicPart.dmPaperSize == (form.offered ? kFormCode : DMPAPER_LETTER));
            CHECK(PageSize(validated, false) == expected);
            // The page size is also asked of the DEVMODE that was not validated, and must come to
            // the same form or the same fallback.
            CHECK(PageSize(asked, false) == expected);
            const auto dots = PageSize(asked, true);
            CHECK((dots.first > 0 && dots.second > 0));
        }
    }
}

TEST_CASE("a validated DEVMODE agrees with itself, and validating it again changes no byte")
{
    constexpr DWORD kPaperFields = DM_PAPERSIZE | DM_FORMNAME | DM_PAPERWIDTH | DM_PAPERLENGTH;
    constexpr DWORD kUserSizeFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    const LabelProfile profile(kPrinter, L"Current");

    struct Case
    {
        const char* description;
        // A std::function, because some of the changes carry captured values and so cannot be
        // plain function pointers.
        std::function<void(DrvDevmode&)> change;
    };
    const auto userSize = [](DrvDevmode& devmode, short width, short length) {
        devmode.publicPart.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH;
        devmode.publicPart.dmPaperSize = 0;
        devmode.publicPart.dmPaperWidth = width;
        devmode.publicPart.dmPaperLength = length;
    };
    const auto privateSize = [](int32_t width, int32_t height) {
        // Captures by copy, as the parameters are gone by the time the change is run.
        return [=](DrvDevmode& devmode) {
            devmode.publicPart.dmFields = DM_PAPERSIZE;
            devmode.privatePart.customWidth = width;
            devmode.privatePart.customHeight = height;
        };
    };
    const auto staleDpi = [](int32_t dpi) {
        return [=](DrvDevmode& devmode) {
            // With the print quality not asked for, the dpi left in the private part must not win.
            // The check below wants it equal to dmPrintQuality after validation.
            devmode.publicPart.dmFields &= ~DM_PRINTQUALITY;
            devmode.privatePart.dpi = dpi;
        };
    };
    const Case cases[] = {
        {"the template", [](DrvDevmode&) {}},
        {"no fields", [](DrvDevmode& devmode) { devmode.publicPart.dmFields = 0; }},
        {"a public part of 100 bytes", [](DrvDevmode& devmode) { devmode.publicPart.dmSize = 100; }},
        {"a version that cannot be told",
         [](DrvDevmode& devmode) {
             // The conversion test shows DAPI_2k_ConvertDevmode refusing this pair of size and
             // version with -1. Validation still has to give a usable DEVMODE.
             devmode.publicPart.dmSize = 200;
             devmode.publicPart.dmSpecVersion = 0;
         }},
        {"a private size of -100 x -100", privateSize(-100, -100)},
        {"a private size of 0 x 0", privateSize(0, 0)},
        {"a private size of the extremes", privateSize(INT32_MAX, INT32_MIN)},
        {"a stale private dpi of -7", staleDpi(-7)},
        {"a stale private dpi of 0", staleDpi(0)},
        {"a stale private dpi of 100,000", staleDpi(100'000)},
        {"a user size whose private part is -100 x -100",
         [&](DrvDevmode& devmode) {
             userSize(devmode, 2159, 2794);
             devmode.privatePart.customWidth = devmode.privatePart.customHeight = -100;
         }},
        {"a user size with a stale dpi",
         [&](DrvDevmode& devmode) {
             userSize(devmode, 2159, 2794);
             devmode.privatePart.dpi = -7;
         }},
        {"a stale private scale",
         [](DrvDevmode& devmode) {
             // The scale is not asked for, and 5 lies below the least scale of 10, so the private
             // part has to be brought back in line with dmScale.
             devmode.publicPart.dmFields = DM_ORIENTATION;
             devmode.privatePart.scale = 5;
         }},
        {"a draft quality", [](DrvDevmode& devmode) { devmode.publicPart.dmPrintQuality = DMRES_DRAFT; }},
        {"an orientation of 3", [](DrvDevmode& devmode) { devmode.publicPart.dmOrientation = 3; }},
        {"a user size below the least", [&](DrvDevmode& devmode) { userSize(devmode, 50, 50); }},
        {"a user size beyond what the public part holds",
         [&](DrvDevmode& devmode) {
             // The public width stands at its ceiling, so the private 40000 is the true width,
             // while the length still fits the public field.
             userSize(devmode, INT16_MAX, 2970);
             devmode.privatePart.customWidth = 40000;
         }},
        {"a custom form by its code",
         [](DrvDevmode& devmode) {
             devmode.publicPart.dmFields = DM_PAPERSIZE;
             devmode.publicPart.dmPaperSize = kLabelCode;
         }},
        {"a custom form by its name",
         [](DrvDevmode& devmode) {
             devmode.publicPart.dmFields = DM_FORMNAME;
             wcscpy(devmode.publicPart.dmFormName, L"Label");
         }},
        {"a foreign private part with a negative size",
         [](DrvDevmode& devmode) {
             devmode.privatePart.signature = 0;
             devmode.privatePart.customWidth = -100;
         }},
        {"no private part", [](DrvDevmode& devmode) { devmode.publicPart.dmDriverExtra = 0; }},
    };
    for (const auto& [description, change] : cases)
    {
        INFO(description);
        DrvDevmode input = kDevmodeTemplate;
        change(input);
        for (const bool inDots : {false, true})
        {
            // Asked before any validation, since an application may pass its DEVMODE as it is.
            // Even sizes of -100 or 0 must give a page with an area.
            const auto [width, height] = PageSize(input, inDots);
            CHECK((width > 0 && height > 0));
        }

        DrvDevmode once;
        const BOOL result = DAPI_2k_ValidateSetDrvDM(nullptr, kPrinter, &input.publicPart, &once.publicPart);
        // In these cases the orientation of 3 is what makes the result TRUE. The second round
        // expects FALSE for each, because the first has corrected it.
        CHECK(result == static_cast<BOOL>(input.publicPart.dmOrientation == 3));
        const DrvDevmode twice = Validated(once);
        CHECK(AsText(BytesOf(twice)) == AsText(BytesOf(once)));

        const auto& [publicPart, privatePart] = once;
        CHECK(std::tuple(privatePart.dpi, privatePart.scale) ==
              std::tuple(publicPart.dmPrintQuality, publicPart.dmScale));
        CHECK(publicPart.dmYResolution == publicPart.dmPrintQuality);
        const bool isUserSize = publicPart.dmPaperSize == DMPAPER_USER;
        // A user's size is described by its lengths and has no form name. A listed form has its
        // code and name, and no lengths.
        CHECK((publicPart.dmFields & kPaperFields) == (isUserSize ? kUserSizeFields : DM_PAPERSIZE | DM_FORMNAME));
        CHECK(std::wstring_view(publicPart.dmFormName).empty() == isUserSize);
        const SIZE user = {privatePart.customWidth, privatePart.customHeight};
        // Clamping changes nothing, so the stored size lies within the bounds already, even when
        // the paper is a listed form.
        CHECK(ClampPaperSize(user).cx == user.cx);
        CHECK(ClampPaperSize(user).cy == user.cy);
        // The list is made from the raw input, yet it must end with the same user's size that
        // validation stored.
        const SIZE listed = List<SIZE>(DC_PAPERSIZE, &input.publicPart).back();
        CHECK(std::pair(listed.cx, listed.cy) == std::pair(user.cx, user.cy));

        // Forms in inches come to dots without the rounding of tenths of a millimetre.
        const auto dots = PageSize(once, true);
        const auto tenths = PageSize(once, false);
        CHECK(std::min({dots.first, dots.second, tenths.first, tenths.second}) > 0);
        // One dot of difference is allowed, because a form in inches gives its dots directly while
        // the right side starts from rounded tenths of a millimetre.
        CHECK(std::abs(dots.first - MulDiv(tenths.first, publicPart.dmPrintQuality, kTenthMillimetresPerInch)) <= 1);
    }
}

TEST_CASE("without a printer the input's device decides the forms, and the answer names it")
{
    constexpr wchar_t kDevice[] = L"A printer of its own";
    const LabelProfile profile(kDevice, L"Current");
    DrvDevmode input = Asking(DM_FORMNAME);
    wcscpy(input.publicPart.dmDeviceName, kDevice);
    wcscpy(input.publicPart.dmFormName, L"Label");

    DrvDevmode once;
    // With an empty printer name, dmDeviceName leads to the profile that holds "Label". It must
    // survive in the output, or the second validation could not find the form again.
    DAPI_2k_ValidateSetDrvDM(nullptr, L"", &input.publicPart, &once.publicPart);
    CHECK(std::tuple(once.publicPart.dmPaperSize, std::wstring_view(once.publicPart.dmDeviceName)) ==
          std::tuple(kLabelCode, std::wstring_view(kDevice)));
    DrvDevmode twice;
    DAPI_2k_ValidateSetDrvDM(nullptr, L"", &once.publicPart, &twice.publicPart);
    CHECK(AsText(BytesOf(twice)) == AsText(BytesOf(once)));
    CHECK(PageSize(once, false) == std::pair(500, 800));
    // List is of no use here, since it asks for kPrinter by name.
    std::vector<uint16_t> codes(DAPI_2k_DrvDeviceCapabilities(nullptr, L"", DC_PAPERS, nullptr, &once.publicPart));
    DAPI_2k_DrvDeviceCapabilities(nullptr, L"", DC_PAPERS, codes.data(), &once.publicPart);
    CHECK(std::ranges::count(codes, kLabelCode) == 1);

    // A printer that is named decides, and names itself.
    DAPI_2k_ValidateSetDrvDM(nullptr, kPrinter, &input.publicPart, &once.publicPart);
    // The name is cut to 31 characters to leave room for the closing null, and the input's own
    // device name is replaced.
    CHECK(std::wstring_view(once.publicPart.dmDeviceName) == std::wstring_view(kPrinter).substr(0, CCHDEVICENAME - 1));
}

TEST_CASE("the printer's stored DEVMODE shows through an input that has no private part of ours")
{
    const LabelProfile profile(kPrinter, L"Shipping");
    const test::ImportHook spooler(L"winspool.drv", "GetPrinterW", FakeGetPrinter);
    g_storedDevmode = kDevmodeTemplate;
    g_storedDevmode.publicPart.dmScale = 50;
    g_storedDevmode.privatePart.customWidth = 1111;
    g_storedDevmode.privatePart.SetProfileName(L"Shipping");

    // Asks for the paper alone. The 2222 and "Foreign" in the private part are there to be
    // ignored.
    DrvDevmode bare = Asking(DM_PAPERSIZE);
    bare.publicPart.dmPaperSize = kLabelCode;
    bare.privatePart.customWidth = 2222;
    bare.privatePart.SetProfileName(L"Foreign");
    // Copied before dmDriverExtra is cleared: this one keeps a private part, but with a signature
    // that is not the driver's, while bare has none at all.
    DrvDevmode foreign = bare;
    foreign.privatePart.signature = 0;
    bare.publicPart.dmDriverExtra = 0;

    for (const DrvDevmode& input : {bare, foreign})
    {
        DrvDevmode output;
        // The address merely serves as a printer handle that is not null, because the hooked
        // GetPrinterW ignores it. "Label" is still found under "Alias", as the hook names the
        // printer kPrinter, where the profile was saved.
        CHECK(DAPI_2k_ValidateSetDrvDM(&g_storedDevmode, L"Alias", &input.publicPart, &output.publicPart) == 0);
        CHECK(std::wstring_view(output.privatePart.profileName) == L"Shipping"sv);
        CHECK(std::wstring_view(output.publicPart.dmFormName) == L"Label"sv);
        // Both values are the stored ones: the scale was not asked for by the input, and its width
        // of 2222 sits in a private part that does not count.
        CHECK(std::tuple(output.publicPart.dmScale, output.privatePart.customWidth) == std::tuple(50, 1111));
    }
}

TEST_CASE("conversion copies what both versions hold, and keeps the destination's sizes")
{
    // 212 bytes of public part, 100 of private part and one guard byte. The fill of 0xEE shows
    // what the conversion leaves alone, such as dmDriverVersion below.
    test::Bytes buffer(212 + 100 + 1, 0xEE);
    auto& destination = *reinterpret_cast<DEVMODEW*>(buffer.data());
    destination.dmSize = 212;
    destination.dmDriverExtra = 100;
    CHECK(DAPI_2k_ConvertDevmode(&kDevmodeTemplate.publicPart, &destination) == 312);
    CHECK(std::tuple(destination.dmSpecVersion, destination.dmDriverVersion, destination.dmSize,
                     destination.dmDriverExtra, destination.dmPaperSize) == std::tuple(0x400, 0xEEEE, 212, 100, 9));
    // The private part starts right after the destination's 212 bytes, not after the 220 of the
    // source.
    CHECK(LoadLe<uint32_t>(&buffer[212]) == 0x50514C44);
    CHECK(buffer.back() == 0xEE);

    // A size of 200 with a version of 0 cannot be told apart, so conversion is refused in both
    // directions and the buffer stays as it was.
    destination.dmSize = 200;
    destination.dmSpecVersion = 0;
    const test::Bytes before = buffer;
    DrvDevmode other = kDevmodeTemplate;
    CHECK(DAPI_2k_ConvertDevmode(&other.publicPart, &destination) == -1);
    CHECK(DAPI_2k_ConvertDevmode(&destination, &other.publicPart) == -1);
    CHECK(buffer == before);
}

TEST_CASE("the page size comes in tenths of a millimetre or in dots, whatever the orientation")
{
    const LabelProfile profile(L"Short name", L"Current");
    DrvDevmode devmode = kDevmodeTemplate;
    devmode.publicPart.dmOrientation = DMORIENT_LANDSCAPE;
    // Landscape does not swap the sides. At 300 dpi A4 is 2100 * 300 / 254 = 2480 by 2970 * 300 /
    // 254 = 3508 dots.
    CHECK(PageSize(devmode, true) == std::pair(2480, 3508));

    devmode.publicPart.dmPaperSize = DMPAPER_LETTER;
    CHECK(PageSize(devmode, true) == std::pair(2550, 3300));
    CHECK(PageSize(devmode, false) == std::pair(2159, 2794));

    // PageSize passes no printer, so the device name in the DEVMODE is what leads to the profile
    // with the custom form.
    wcscpy(devmode.publicPart.dmDeviceName, L"Short name");
    devmode.publicPart.dmPaperSize = kLabelCode;
    CHECK(PageSize(devmode, false) == std::pair(500, 800));
}
