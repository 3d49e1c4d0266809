// Only the contexts that the library made and has not finished are used. Every other pointer is refused without being
// read, so a call through one that faulted would fail here rather than end the program.
#include "foundation/system/fault_guard.h"
#include "tests/driver/job/job_rig.h"
#include "tests/support/allocations.h"

using namespace std::string_literals;

namespace
{

// One row of the table: a call with every argument but the context fixed, so that the pointer is
// all that varies between the loops below. The lambdas capture nothing, which is what lets them
// convert to this plain function pointer.
struct ContextCall
{
    const char* name;
    uint32_t (*call)(JobRecorder* job); // 1 from a live context without a job
};

// A live context answers 1 to these arguments, so a 0 from another pointer can be put down to the
// pointer alone. They stand at namespace scope because the lambdas cannot capture locals.
const DrvDevmode kDevmode = kDevmodeTemplate;
const TransformValues kTransform{};
const uint32_t kColours[] = {1};
const XLATEOBJ kTranslation{.cEntries = 1, .pulXlate = kColours};
const LINEATTRS kLine{};
const PathHeader kPath{};
const BRUSHOBJ kBrush{};
const uint8_t kPixel = 0;
const SURFOBJ kSurface{.sizlBitmap = {1, 1}, .pvBits = &kPixel, .iBitmapFormat = 3};
const STROBJ kString{.cGlyphs = 1, .pwszOrg = L"a"};
const FONTOBJ kFont{};
const uint32_t kMetrics[] = {8, 0};
const RECTL kRect{0, 0, 1, 1};
const POINTL kPoint{};
const POINTFIX kCorners[3] = {};
const TRIVERTEX kVertex{};
const BlitRefs kRefs{};
const StrokeFillRefs kPathRefs{};
const CopyRefs kCopy{};

// Outside a page a drawing call answers 1, and records nothing.
constexpr ContextCall kCalls[] = {
    {"StartJob", [](JobRecorder* job) -> uint32_t { return DAPI_2k_StartJob(job, L"x", 1, &kDevmode.publicPart, 0); }},
    {"AddXLate", [](JobRecorder* job) { return DAPI_2k_Job_AddXLate(job, &kTranslation); }},
    {"AddXLateEx", [](JobRecorder* job) { return DAPI_2k_Job_AddXLateEx(job, &kTranslation, 0, 0, 0); }},
    {"AddXForm", [](JobRecorder* job) { return DAPI_2k_Job_AddXForm(job, 0, &kTransform); }},
    {"AddLineAttrs", [](JobRecorder* job) { return DAPI_2k_Job_AddLineAttrs(job, &kLine); }},
    {"AddPath", [](JobRecorder* job) { return DAPI_2k_Job_AddPath(job, &kPath, &kRect, 0, nullptr); }},
    {"AddBrush", [](JobRecorder* job) { return DAPI_2k_Job_AddBrush(job, &kBrush, 0, 0, nullptr); }},
    {"AddSurf", [](JobRecorder* job) { return DAPI_2k_Job_AddSurf(job, &kSurface, nullptr); }},
    {"AddStr", [](JobRecorder* job) -> uint32_t { return DAPI_2k_Job_AddStr(job, &kString, 0, 0, 0, 0, 0, 0); }},
    {"AddFont", [](JobRecorder* job) { return DAPI_2k_Job_AddFont(job, &kFont, kMetrics, nullptr, 0, 0, 0); }},
    {"OperLineTo",
     [](JobRecorder* job) -> uint32_t { return DAPI_2k_Job_OperLineTo(job, 0, 0, nullptr, &kRect, nullptr, 0); }},
    {"OperFillPath",
     [](JobRecorder* job) -> uint32_t {
         // References for stroke and fill together are six words long, against three for a fill
         // and five for a stroke, so this one zeroed object is long enough for all three path
         // calls.
         return DAPI_2k_Job_OperFillPath(job, reinterpret_cast<const FillRefs*>(&kPathRefs), nullptr, nullptr, 0, 0);
     }},
    {"OperStrokeFillPath",
     [](JobRecorder* job) -> uint32_t {
         return DAPI_2k_Job_OperStrokeFillPath(job, &kPathRefs, nullptr, nullptr, 0, 0);
     }},
    {"OperStrokePath",
     [](JobRecorder* job) -> uint32_t {
         return DAPI_2k_Job_OperStrokePath(job, reinterpret_cast<const StrokeRefs*>(&kPathRefs), nullptr, nullptr, 0);
     }},
    {"OperGFill",
     [](JobRecorder* job) -> uint32_t {
         return DAPI_2k_Job_OperGFill(job, 0, 0, nullptr, &kVertex, 1, nullptr, 0, nullptr, nullptr, 0);
     }},
    {"OperBitBlt",
     [](JobRecorder* job) -> uint32_t {
         return DAPI_2k_Job_OperBitBlt(job, &kRefs, nullptr, &kRect, nullptr, nullptr, nullptr, 0);
     }},
    {"OperStretchBlt",
     [](JobRecorder* job) -> uint32_t {
         return DAPI_2k_Job_OperStretchBlt(job, &kRefs, nullptr, &kRect, &kRect, nullptr, nullptr, 0);
     }},
    {"OperTBlt",
     [](JobRecorder* job) -> uint32_t { return DAPI_2k_Job_OperTBlt(job, &kCopy, nullptr, &kRect, &kRect, 0, 0); }},
    {"OperCopyBits",
     [](JobRecorder* job) -> uint32_t { return DAPI_2k_Job_OperCopyBits(job, &kCopy, nullptr, &kRect, &kPoint); }},
    {"OperPlgBlt",
     [](JobRecorder* job) -> uint32_t {
         return DAPI_2k_Job_OperPlgBlt(job, &kRefs, nullptr, &kRect, nullptr, nullptr, kCorners, 0);
     }},
    {"OperAlphaBlend",
     [](JobRecorder* job) -> uint32_t { return DAPI_2k_Job_OperAlphaBlend(job, &kCopy, 0, nullptr, &kRect, &kRect); }},
    {"OperText",
     [](JobRecorder* job) -> uint32_t {
         return DAPI_2k_Job_OperText(job, reinterpret_cast<const TextRefs*>(&kRefs), nullptr, nullptr, nullptr, nullptr,
                                     0);
     }},
};

// The calls that answer nothing; they must not fault either.
void CallTheRest(JobRecorder* job)
{
    // The calls follow the order of a whole job and finish with the one that ends a context.
    // Passing rig.job here would leave the rig with a finished context.
    DAPI_2k_StartPage(job, &kDevmode.publicPart, 1, 2, 3, 300, 5);
    DAPI_2k_FinishPage(job);
    DAPI_2k_Escape(job, -5650, 3, "abc", 0, nullptr);
    DAPI_2k_EndJob(job, JobRig::kComplete);
    DAPI_2k_FinishDrv(job);
}

} // namespace

// The table runs first on a live context, to show that its calls succeed there, then on three bad
// pointers. Drawing on the live context comes last.
TEST_CASE("a finished context and a pointer that is none are refused, and nothing reads them")
{
    JobRig rig;
    for (const ContextCall& call : kCalls)
    {
        const std::string name = call.name;
        CAPTURE(name);
        CHECK(call.call(rig.job) == 1);
        // StartJob leaves a job open, so a job is ended after every row and the next call again
        // meets a context without one.
        DAPI_2k_EndJob(rig.job, JobRig::kAborted);
    }
    // Takes away what the live calls logged, so that the check for no calls further down sees
    // those through the refused pointers alone.
    rig.TakeLog();

    // No other context may be started after this one is finished: it could be given the same
    // address, and the old pointer would then be a live one again.
    JobRecorder* const finished = DAPI_2k_StartDrv(nullptr, JobRig::kPrinter);
    REQUIRE(finished);
    DAPI_2k_FinishDrv(finished);
    const test::NoAccessPage wild;
    // This points into the middle of a live context. Its memory can be read, so no fault would
    // give the pointer away, and it has to be told apart by its address.
    JobRecorder* const inside = reinterpret_cast<JobRecorder*>(reinterpret_cast<uint8_t*>(rig.job) + sizeof(void*));
    JobRecorder* const others[] = {finished, static_cast<JobRecorder*>(wild.Address()), inside};
    for (JobRecorder* const other : others)
    {
        for (const ContextCall& call : kCalls)
        {
            const std::string name = call.name;
            CAPTURE(name);
            // Starts as the answer of success, so the 0 checked below must come from the call
            // itself and not from a call that broke off early.
            uint32_t answer = 1;
            CHECK(RunGuarded([&] { answer = call.call(other); }) == 0);
            CHECK(answer == 0);
        }
        // For the finished context this is a second finish, and for the inner pointer it must not
        // end the context around it.
        CHECK(RunGuarded([&] { CallTheRest(other); }) == 0);
    }
    CHECK(rig.TakeCalls().empty());

    // The rig's own context must still work, and its page must hold the new line and nothing from
    // the refused drawing calls.
    rig.StartJobAndPage();
    CHECK(rig.DrawLine());
    CHECK(rig.Finish().pages.at(0).records.size() == 1);
}
