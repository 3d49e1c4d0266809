// The two pages that name existing PDF files.
#include "resources/file_append/ids.h"
#include "resources/overlays/ids.h"
#include "tests/support/import_hook.h"
#include "tests/support/sheet/sheet.h"

namespace
{

constexpr wchar_t kChosen[] = L"C:\\chosen.pdf";

BOOL WINAPI ChoosePdf(OPENFILENAMEW* request)
{
    constexpr wchar_t kFilter[] = L"Adobe PDF Files (*.pdf)\0*.pdf\0";
    CHECK(std::ranges::equal(kFilter, std::span(request->lpstrFilter, std::size(kFilter))));
    StrCopyNW(request->lpstrFile, kChosen, request->nMaxFile);
    return TRUE;
}

void Browse(CWindow page, int button)
{
    const test::ImportHook<decltype(GetOpenFileNameW)> hook(L"comdlg32.dll", "GetOpenFileNameW", ChoosePdf);
    test::PressButton(page, button);
}

} // namespace

TEST_CASE("the overlay's controls reach their keys")
{
    const test::CleanRegistry registry;
    test::Sheet sheet;
    sheet.Settings().SetInt(L"Overlay.Repeat", 44);
    const CWindow page = sheet.Show(kOverlaysPage);
    CHECK(page.Item(IDC_OVERLAYS_NO_REPEAT).IsChecked());
    test::Check(page.Item(IDC_OVERLAYS_ENABLED));
    CHECK_FALSE(page.Item(IDC_OVERLAYS_KEEP_ASPECT).IsEnabled());
    REQUIRE(sheet.PressApply());

    test::Check(page.Item(IDC_OVERLAYS_FOREGROUND));
    test::ChooseEntry(page.Item(IDC_OVERLAYS_HORIZONTAL), 2);
    test::ChooseEntry(page.Item(IDC_OVERLAYS_VERTICAL), 0);
    CHECK_FALSE(sheet.IsModified());
    Browse(page, IDC_OVERLAYS_BROWSE);
    CHECK(sheet.IsModified());
    test::Type(page.Item(IDC_OVERLAYS_PASSWORD), std::wstring(40, L' '));
    for (const int id : {IDC_OVERLAYS_REPEAT_ALL, IDC_OVERLAYS_FIT, IDC_OVERLAYS_KEEP_ASPECT})
        test::Check(page.Item(id));
    test::CheckLayoutAndTabOrder(page);
    test::SaveScreenshot(sheet.Window(), "overlays");
    REQUIRE(sheet.PressOk());

    const test::StoredProfile stored;
    const ParamRef overlay = stored.Find(L"Overlay");
    for (const wchar_t* key : {L"Enabled", L"AsForeground", L"Fit", L"KeepAspect"})
        CHECK(overlay.GetBool(key));
    CHECK(std::tuple(overlay.GetInt(L"Repeat"), overlay.GetInt(L"AlignH"), overlay.GetInt(L"AlignV")) ==
          std::tuple(2, 2, 0));
    CHECK(TextView(overlay.GetString(L"OverlayFile")) == kChosen);
    CHECK(overlay.GetString(L"OverlayPassword") == std::wstring(32, L' '));
}

TEST_CASE("the appended file is independent of the prepended one")
{
    const test::CleanRegistry registry;
    test::Sheet sheet;
    const CWindow page = sheet.Show(kFileAppendPage);
    test::Check(page.Item(IDC_APPEND_ENABLED));
    CHECK_FALSE(sheet.IsModified());
    CHECK_FALSE(page.Item(IDC_PREPEND_BROWSE).IsEnabled());
    Browse(page, IDC_APPEND_BROWSE);
    CHECK(sheet.IsModified());
    test::Type(page.Item(IDC_APPEND_PASSWORD), L" pw");
    test::SaveScreenshot(sheet.Window(), "file_append");
    REQUIRE(sheet.PressOk());

    const test::StoredProfile stored;
    CHECK(stored.GetBool(L"ExtraFiles.After.Enabled"));
    CHECK(TextView(stored.GetString(L"ExtraFiles.After.FileName")) == kChosen);
    CHECK(TextView(stored.GetString(L"ExtraFiles.After.Password")) == L" pw");
    CHECK_FALSE(stored.Find(L"ExtraFiles.Before").Node()->DiffersFromDefault());
}

TEST_CASE("PDF/A drops the overlay, and only disables the extra files")
{
    const test::CleanRegistry registry;
    test::Sheet sheet;
    sheet.Settings().SetBool(L"Overlay.Enabled", true);
    sheet.Settings().SetBool(L"ExtraFiles.Before.Enabled", true);
    sheet.Show(kOverlaysPage);
    sheet.Settings().SetInt(L"General.Specification", -1);
    CHECK_FALSE(sheet.Show(kFileAppendPage).Item(IDC_PREPEND_BROWSE).IsEnabled());
    CHECK_FALSE(sheet.Show(kOverlaysPage).Item(IDC_OVERLAYS_BROWSE).IsEnabled());
    REQUIRE(sheet.PressOk());
    CHECK_FALSE(test::StoredProfile().GetBool(L"Overlay.Enabled"));
    CHECK(test::StoredProfile().GetBool(L"ExtraFiles.Before.Enabled"));
}
