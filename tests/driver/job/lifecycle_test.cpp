#include "tests/driver/job/job_rig.h"
#include "tests/support/import_hook.h"

#include <winspool.h>

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace
{

constexpr int32_t kTextEscape = -5650;

DWORD g_now;

DWORD WINAPI FakeTickCount()
{
    return g_now;
}

DWORD g_spoolerLevel;

template <typename Info>
BOOL Answer(const Info& info, BYTE* buffer, DWORD size, DWORD* needed)
{
    *needed = sizeof(info);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size >= sizeof(info) && std::memcpy(buffer, &info, sizeof(info));
}

BOOL WINAPI FakeGetJob(HANDLE, DWORD, DWORD level, BYTE* buffer, DWORD size, DWORD* needed)
{
    static wchar_t printer[] = L"printer", user[] = L"user", document[] = L"document", driver[] = L"driver",
                   parameters[] = L"parameters";
    if (level != g_spoolerLevel)
        return FALSE;
    if (level == 1)
        return Answer(
            JOB_INFO_1W{.pPrinterName = printer, .pUserName = user, .pDocument = document, .Submitted = {2001}}, buffer,
            size, needed);
    return Answer(JOB_INFO_2W{.pPrinterName = printer,
                              .pUserName = user,
                              .pDocument = document,
                              .pParameters = parameters,
                              .pDriverName = driver,
                              .Submitted = {2002}},
                  buffer, size, needed);
}

BOOL WINAPI FakeGetPrinter(HANDLE, DWORD, BYTE* buffer, DWORD size, DWORD* needed)
{
    static wchar_t name[] = L"Full name";
    return Answer(PRINTER_INFO_4W{name}, buffer, size, needed);
}

HMODULE WINAPI PretendToBeThePrintProxy(const wchar_t* name)
{
    return test::ImportHook<decltype(PretendToBeThePrintProxy)>::original(name && name == L"splwow64.exe"sv ? nullptr
                                                                                                            : name);
}

} // namespace

TEST_CASE("the receiver hears of a job and its pages in order, and gets the file")
{
    JobRig rig;
    CHECK(rig.DrawLine());
    REQUIRE(DAPI_2k_StartJob(rig.job, L"Bericht \u00FC", 42, &rig.devmode.publicPart, 0x1A5));
    CHECK(rig.DrawLine());
    REQUIRE(rig.StartPage());
    DAPI_2k_FinishPage(rig.job);
    CHECK(rig.DrawLine());
    REQUIRE(rig.TemporaryFiles().size() == 1);
    const std::wstring name = rig.TemporaryFiles()[0];
    CHECK(name.starts_with(L"pql"));

    const jobdump::JobFile& file = rig.Finish();
    CHECK(file.header.jobId == 42);
    CHECK(file.header.flags == 0xA5000003);
    CHECK(file.strings == std::vector{L"driver_job_tests.exe"s, L"Bericht \u00FC"s});
    CHECK(AsText(file.publicDevmode) == AsText(BytesOf(rig.devmode.publicPart)));
    CHECK(AsText(file.privateDevmode) == AsText(BytesOf(rig.devmode.privatePart)));
    CHECK(AsText(file.settings).starts_with("%PDF"));
    REQUIRE(file.pages.size() == 1);
    CHECK(file.pages[0].values == std::array<uint32_t, 5>{1, 2, 3, 300, 5});
    CHECK(file.pages[0].records.empty());
    CHECK(file.tables.empty());

    const std::vector<std::wstring> log = rig.TakeLog();
    REQUIRE(log.size() == 6);
    CHECK(log[0] == L"StartJob\tBericht \u00FC\tdriver_job_tests.exe\tJob test printer\t42\t1080\tDLQP\t" +
                        std::to_wstring(GetCurrentProcessId()) + L"\t2064");
    CHECK(log[1] + log[2] + log[3] + log[4] == L"Poll\t1StartPage\t1Poll\t1EndPage\t1"s);
    CHECK(log[5].starts_with(L"EndJob\t1\t0\t"));
    CHECK(log[5].ends_with(name));
}

TEST_CASE("a second job starts afresh, and calls out of order do no harm")
{
    JobRig rig;
    const TransformValues first{{1}}, second{{2}};
    REQUIRE(DAPI_2k_StartJob(rig.job, nullptr, 1, nullptr, 0xFF));
    DAPI_2k_FinishPage(rig.job);
    REQUIRE(rig.StartPage());
    CHECK(rig.DrawLine());
    CHECK(DAPI_2k_Job_AddXForm(rig.job, 0, &first) == 1);
    REQUIRE(rig.StartPage());
    const jobdump::JobFile& file = rig.Finish();
    REQUIRE(file.pages.size() == 2);
    CHECK(file.pages[0].records.size() == 1);
    CHECK(rig.TakeCalls() == L"StartJob Poll StartPage Poll StartPage EndJob"s);

    DAPI_2k_EndJob(rig.job, JobRig::kAborted);
    CHECK(rig.TakeCalls().empty());

    REQUIRE(rig.StartJob());
    CHECK(DAPI_2k_Job_AddXForm(rig.job, 0, &second) == 1);
    const jobdump::JobFile& next = rig.Finish();
    CHECK(next.pages.empty());
    CHECK(next.header.flags == 3);
    CHECK(next.Objects("XFRM").size() == 1);
}

TEST_CASE("a page carries the parts of its DEVMODE that differ from the job's")
{
    JobRig rig;
    rig.StartJobAndPage();
    rig.devmode.publicPart.dmOrientation = DMORIENT_LANDSCAPE;
    REQUIRE(rig.StartPage());
    rig.devmode.privatePart.margin = 7;
    REQUIRE(rig.StartPage());
    rig.devmode.publicPart = kDevmodeTemplate.publicPart;
    REQUIRE(rig.StartPage());
    REQUIRE(DAPI_2k_StartPage(rig.job, nullptr, 0, 0, 0, 0, 0));

    // An old DEVMODE without a private part; what lies behind it is not its own.
    rig.devmode.publicPart.dmSize = 188;
    rig.devmode.publicPart.dmDriverExtra = 0;
    REQUIRE(rig.StartPage());

    std::string names;
    for (const jobdump::Page& page : rig.Finish().pages)
    {
        for (const jobdump::Record& record : page.records)
            names += record.Name();
        names += ';';
    }
    CHECK(names == ";DEVM;DEVMPDRV;PDRV;;DEVM;");
}

TEST_CASE("the receiver is polled at every 500th operation and after two seconds")
{
    JobRig rig;
    const test::ImportHook clock(L"kernel32", "GetTickCount", FakeTickCount);
    g_now = UINT32_MAX - 1000;
    rig.StartJobAndPage();
    rig.TakeLog();

    g_now += 1999;
    for (int i = 0; i < 499; ++i)
        rig.DrawLine();
    CHECK(rig.TakeCalls().empty());
    rig.DrawLine();
    CHECK(rig.TakeCalls() == L"Poll"s);

    g_now += 2000;
    rig.DrawLine();
    rig.DrawLine();
    CHECK(rig.TakeCalls() == L"Poll"s);
}

TEST_CASE("escape texts reach the receiver, early ones once it has accepted the job")
{
    JobRig rig;
    const auto escape = [&](const void* input, uint32_t size, int32_t code = kTextEscape) {
        CHECK(DAPI_2k_Escape(rig.job, code, size, input, 0, nullptr) == 0);
    };
    escape("abcdef", 3);
    escape("terminated", UINT32_MAX);
    escape("none", 0);
    escape(nullptr, 4);
    escape("", UINT32_MAX);
    escape("other", 5, kTextEscape + 1);
    REQUIRE(rig.StartJob());
    escape(L"wide", 7);
    escape(L"\uFEFF\u4E2D", 4);
    escape(L"\uFFFEx", 4);

    std::vector<std::wstring> log = rig.TakeLog();
    REQUIRE_FALSE(log.empty());
    log.erase(log.begin());
    CHECK(log == std::vector{L"Text\t1\tabc"s, L"Text\t1\tterminated"s, L"Text\t1\twid"s, L"Text\t1\t\uFEFF\u4E2D"s,
                             L"Text\t1\t\uFFFEx"s});
}

TEST_CASE("the spooler's names and time go into the file")
{
    const test::ImportHook getJob(L"winspool.drv", "GetJobW", FakeGetJob);
    const test::ImportHook getPrinter(L"winspool.drv", "GetPrinterW", FakeGetPrinter);
    JobRig rig(L"", &g_spoolerLevel);
    wcscpy(rig.devmode.privatePart.applicationName, L"C:\\Programs\\writer.exe");
    std::vector expected{L"writer.exe"s, L"Report"s, L"printer"s, L""s, L"user"s, L"document"s};

    for (g_spoolerLevel = 1; g_spoolerLevel <= 2; ++g_spoolerLevel)
    {
        REQUIRE(rig.StartJob());
        const jobdump::JobFile& file = rig.Finish();
        CHECK(file.strings == expected);
        CHECK(file.header.year == 2000 + g_spoolerLevel);
        expected.insert(expected.end(), {L"driver", L"parameters"});
    }
    CHECK(rig.TakeLog().at(0).starts_with(L"StartJob\tReport\twriter.exe\tFull name\t"));
}

TEST_CASE("names that fill their fields are not read beyond them")
{
    JobRig rig;
    std::ranges::fill(rig.devmode.publicPart.dmDeviceName, L'd');
    std::ranges::fill(rig.devmode.privatePart.profileName, L'p');
    std::ranges::fill(rig.devmode.privatePart.applicationName, L'a');
    REQUIRE(rig.StartJob());
    CHECK(rig.Finish().strings[0] == std::wstring(260, L'a'));
}

TEST_CASE("the printing application is this process, unless this is the print proxy")
{
    DrvDevmode devmode = kDevmodeTemplate;
    const uint32_t length = DAPI_2k_FillCallApp(&devmode.publicPart);
    const std::wstring_view path(reinterpret_cast<const wchar_t*>(BytesOf(devmode).data() + 780));
    CHECK(path.size() == length);
    CHECK(path.ends_with(L"\\driver_job_tests.exe"));

    // The proxy serves no call here, so there is no client to name.
    const test::ImportHook proxy(L"kernel32", "GetModuleHandleW", PretendToBeThePrintProxy);
    CHECK(DAPI_2k_FillCallApp(&devmode.publicPart) == 0);
    CHECK(devmode.privatePart.applicationName[0] == L'\0');
}

TEST_CASE("two contexts share the connection until the last lets go")
{
    JobRig rig;
    JobRecorder* other = DAPI_2k_StartDrv(nullptr, nullptr);
    CHECK(DAPI_2k_StartJob(other, L"Other", 1, &rig.devmode.publicPart, 0));
    rig.StartJobAndPage();
    DAPI_2k_FinishDrv(other);
    CHECK(rig.TakeLastLine() == L"EndJob\t1\t1\t"s);
    CHECK(rig.StartPage());
    CHECK(rig.Finish().pages.size() == 2);
}
