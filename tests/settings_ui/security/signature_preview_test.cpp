#include "settings_ui/previews/signature_preview.h"

#include "tests/support/import_hook.h"
#include "tests/support/sheet/sheet.h"

namespace
{

constexpr COLORREF kRed = RGB(255, 0, 0);

template <DWORD Season>
DWORD WINAPI GetCentralEuropeanZone(TIME_ZONE_INFORMATION* zone)
{
    *zone = {.Bias = -60, .DaylightBias = -60};
    return Season;
}

CStrBufW DateIn(decltype(&GetTimeZoneInformation) zone)
{
    const test::ImportHook<decltype(GetTimeZoneInformation)> hook(L"kernel32.dll", "GetTimeZoneInformation", zone);
    return CurrentSignatureDate();
}

void WriteRedMetafile(const std::wstring& path)
{
    const RECT frame = {0, 0, 30000, 20000};
    const HDC dc = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
    const UniqueBrush red(CreateSolidBrush(kRed));
    const RECT everything = {0, 0, 3000, 2000};
    FillRect(dc, &everything, red.Get());
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

} // namespace

TEST_CASE("the signature's text and the halves of its box")
{
    SignatureAppearance appearance = {
        SignatureTexts{63}, SignatureGraphic::Name, true, L"Ann", L"cn=Ann", L"Why", L"", L"Now"};
    CHECK(ComposeSignatureText(appearance).View() == L"Digitally signed by Ann\nDN: cn=Ann\nReason: Why\nDate: Now");
    const RECT wide = {0, 0, 100, 40};
    CHECK(*LayOutSignature(appearance, wide, false).graphic == RECT{0, 0, 49, 40});
    CHECK(*LayOutSignature(appearance, {0, 0, 40, 100}, false).text == RECT{0, 51, 40, 100});

    appearance.shown = SignatureTexts::Date | SignatureTexts::Reason;
    CHECK(ComposeSignatureText(appearance).View() == L"Why\nNow");
    appearance.shown = SignatureTexts::Location;
    CHECK_FALSE(LayOutSignature(appearance, wide, false).text);
    appearance.graphic = SignatureGraphic::Image;
    CHECK(*LayOutSignature(appearance, wide, false).text == wide);
    CHECK(ComposeSignatureText(appearance).View() == L"Digitally signed by Ann");
}

TEST_CASE("the date carries the offset that is in force")
{
    const SYSTEMTIME time = {.wYear = 2024, .wMonth = 1, .wDay = 31, .wHour = 9, .wMinute = 5};
    CHECK(FormatSignatureDate(time, 0).View() == L"2024.01.31 09:05:00 Z");
    CHECK(FormatSignatureDate(time, 210).View().ends_with(L" -03'30'"));
    CHECK(DateIn(GetCentralEuropeanZone<TIME_ZONE_ID_STANDARD>).View().ends_with(L" +01'00'"));
    CHECK(DateIn(GetCentralEuropeanZone<TIME_ZONE_ID_DAYLIGHT>).View().ends_with(L" +02'00'"));
}

TEST_CASE("pictures of any kind and shape are fitted into the graphic's half")
{
    const test::TempFolder folder;
    WriteRedMetafile(folder / L"red.emf");
    test::HostDialog host;
    CSignaturePreview preview;
    REQUIRE(preview.SubclassWindow(host.Add(WC_STATICW, 1, RectAt(10, 10, 204, 104))));
    preview.Appearance() = {SignatureTexts::Name, SignatureGraphic::Image, true, L"Ann"};
    const auto redPart = [&](const std::wstring& path, SIZE box = {2, 1}) {
        preview.SetImageFile(path.c_str());
        preview.SetBoxSize(box);
        const test::Canvas canvas(204, 104);
        preview.Send(WM_PAINT, canvas.Dc());
        return canvas.BoundsOf(kRed);
    };
    CHECK(redPart(test::FixturePath("large.png")) == RectAt(2, 19, 99, 66));
    CHECK(redPart(test::FixturePath("thin.png")) == RectAt(2, 51, 99, 1));
    CHECK(WidthOf(redPart(folder / L"red.emf")) >= 97);
    CHECK(WidthOf(redPart(test::FixturePath("alone.pfx"))) <= 0);
    test::CheckNoGuiLeaks([&] { redPart(test::FixturePath("large.png"), {0, 50800}); });
}
