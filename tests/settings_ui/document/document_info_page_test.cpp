#include "resources/document_info/ids.h"
#include "settings_ui/pages/document_info/producer.h"
#include "tests/support/sheet/sheet.h"

TEST_CASE("Windows is described by its version, product and service pack")
{
    constexpr DWORD kNt = VER_PLATFORM_WIN32_NT;
    constexpr DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;
    constexpr BYTE kDesktop = VER_NT_WORKSTATION;
    constexpr BYTE kServer = VER_NT_SERVER;
    constexpr WORD kX86 = PROCESSOR_ARCHITECTURE_INTEL;
    constexpr WORD kX64 = PROCESSOR_ARCHITECTURE_AMD64;
    constexpr WORD kItanium = PROCESSOR_ARCHITECTURE_IA64;
    const std::pair<WindowsVersion, const wchar_t*> cases[] = {
        {{kNt, 10, 0, 9, L"", kDesktop, 0, kX64, 1}, L"  (Build 9)"},
        {{kNt, 6, 1, 9, L"SP", kDesktop, 0, kX64, 48}, L"Seven x64 SP (Build 9)"},
        {{kNt, 6, 1, 9, L"", kDesktop, 0, kX86, 28}, L"Seven Ultimate  (Build 9)"},
        {{kNt, 6, 1, 9, L"SP", kServer, 0, kX64, 1}, L"Seven Server x64 SP (Build 9)"},
        {{kNt, 6, 0, 9, L"SP", kDesktop, 0, kX64, 26}, L"Vista Home Premium x64 SP (Build 9)"},
        {{kNt, 6, 0, 9, L"SP", VER_NT_DOMAIN_CONTROLLER}, L"Server 2008 SP (Build 9)"},
        {{kNt, 5, 2, 9, L"SP", kDesktop, 0, kX64}, L"XP Professional x64 SP (Build 9)"},
        {{kNt, 5, 2, 9, L"SP", kServer, 0x400}, L"Server 2003, Web Edition SP (Build 9)"},
        {{kNt, 5, 2, 9, L"SP", kServer, 0x82, kX64, 0, true},
         L"Server 2003 \"R2\" Datacenter x64 Edition SP (Build 9)"},
        {{kNt, 5, 2, 9, L"SP", kServer, 0, kItanium}, L"Server 2003, SP (Build 9)"},
        {{kNt, 5, 1, 9, L"SP", kDesktop, 0x200}, L"XP Home Edition SP (Build 9)"},
        {{kNt, 5, 0, 9, L"SP", kDesktop}, L"2000 Professional SP (Build 9)"},
        {{kNt, 5, 0, 9, L"SP", kServer, 0x2}, L"2000 Advanced Server SP (Build 9)"},
        {{kNt, 4, 0, 9, L"service pack 6", kServer, 0x2, kX86, 0, false, true},
         L"NT Server 4.0, Enterprise Edition Service Pack 6a (Build 9)"},
        {{kNt, 4, 0, 9, L"Service Pack 6", kDesktop}, L"NT Workstation 4.0 Service Pack 6 (Build 9)"},
        {{kNt, 3, 51, 9, L"SP", 0, 0, kX86, 0, false, false, L"LanmanNT"}, L"NT Server 3.51 SP (Build 9)"},
        {{k9x, 4, 0, 9, L" C"}, L"95 OSR2"},
        {{k9x, 4, 10, 9, L" A "}, L"98 SE"},
        {{k9x, 4, 10}, L"98"},
        {{k9x, 4, 90}, L"Millennium Edition"},
        {{VER_PLATFORM_WIN32s}, L"Win32s"},
    };
    for (const auto& [version, text] : cases)
        CHECK(DescribeWindows(version).View() == text);
}

// producer_test.py runs this with Wine set to other versions of Windows.
TEST_CASE("the Producer text names the program and the running Windows")
{
    OSVERSIONINFOW info = {.dwOSVersionInfoSize = sizeof info};
    REQUIRE(GetVersionExW(&info));
    const auto is = [&info](DWORD major, DWORD minor) {
        return info.dwMajorVersion == major && info.dwMinorVersion == minor;
    };
    const wchar_t* name = is(5, 1) ? L"XP" : is(6, 0) ? L"Vista" : is(6, 1) ? L"Seven" : L"";

    const std::wstring producer = BuildProducerString(GetModuleHandleW(nullptr)).Text();
    INFO(test::Describe(producer));
    CHECK(producer.starts_with(L"PDF-Quillet 4.0"));
    CHECK(producer.find(std::wstring(L" [Varek] (Windows ") + name) != producer.npos);
    CHECK(producer.ends_with(FormatText(L" %s (Build %d))", info.szCSDVersion, info.dwBuildNumber).View()));
}

TEST_CASE("PDF/A forces XMP only while it is chosen, and the user's own tick is kept")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow xmp = sheet.Show(kDocumentInfoPage).Item(IDC_DOCINFO_ADD_XMP);
    const auto showUnder = [&](int32_t specification) {
        sheet.Settings().SetInt(L"General.Specification", specification);
        sheet.LeaveAndReturn();
    };
    showUnder(-1);
    CHECK((xmp.IsChecked() && !xmp.IsEnabled()));
    showUnder(0);
    CHECK_FALSE(xmp.IsChecked());
    test::Check(xmp);
    showUnder(0);
    CHECK(xmp.IsChecked());

    test::Check(xmp, false);
    sheet.Settings().SetInt(L"General.Specification", -2);
    REQUIRE(sheet.PressOk());
    CHECK(test::StoredProfile().GetBool(L"DocInfo.AddXMP"));
}

TEST_CASE("the document's texts are saved even while their fields are switched off")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kDocumentInfoPage);
    test::Check(page.Item(IDC_DOCINFO_ENABLED));
    test::Type(page.Item(IDC_DOCINFO_KEYWORDS), L"one\r\ntwo");
    test::Check(page.Item(IDC_DOCINFO_ENABLED), false);
    CHECK_FALSE(page.Item(IDC_DOCINFO_KEYWORDS).IsEnabled());
    REQUIRE(sheet.PressOk());
    CHECK(TextView(test::StoredProfile().GetString(L"DocInfo.Keywords")) == L"one\r\ntwo");
}
