// Calls that a job cannot record answer 0, and leave the job to record what comes after them.
#include "foundation/system/fault_guard.h"
#include "tests/driver/job/job_rig.h"

namespace
{

struct BadCall
{
    const char* what;
    // A plain function pointer, which lambdas without captures convert to, so the table can be
    // constexpr.
    uint32_t (*call)(JobRecorder* job);
};

// Each points at far less than it claims, and must be refused before anything of it is read.
const uint32_t kWord = 4;
const POINTFIX kPoint{};
// Two vertices, so 0 and 1 are the valid corners and 2 is the first that is not.
const TRIVERTEX kVertices[2] = {};
const FONTOBJ kFont{};
const BRUSHOBJ kBrush{};

// Takes either kind of mesh under any mode. By default the vertex count is true, so that only the
// mesh or the mode can be the reason for a refusal.
template <typename Mesh>
uint32_t FillGradient(JobRecorder* job, const Mesh& mesh, uint32_t mode, uint32_t vertexCount = 2)
{
    return DAPI_2k_Job_OperGFill(job, kNoObject, kNoObject, nullptr, kVertices, vertexCount, &mesh, 1, nullptr, nullptr,
                                 mode);
}

uint32_t AddSurfaceOfClass(JobRecorder* job, uint32_t formatClass)
{
    // One pixel with bits behind it, which leaves the format class as the reason to refuse.
    const SURFOBJ surface{.sizlBitmap = {1, 1}, .cjBits = 1, .pvBits = &kWord, .iBitmapFormat = formatClass};
    return DAPI_2k_Job_AddSurf(job, &surface, nullptr);
}

uint32_t AddStringOf(JobRecorder* job, uint32_t glyphs)
{
    const STROBJ string{.cGlyphs = glyphs};
    return DAPI_2k_Job_AddStr(job, &string, 0, 0, 0, 0, nullptr, nullptr);
}

constexpr BadCall kBadCalls[] = {
    {"a glyph string of 2^28 glyphs and no glyphs", [](JobRecorder* job) { return AddStringOf(job, 0x10000000); }},
    {"a glyph string of 2^32 - 1 glyphs", [](JobRecorder* job) { return AddStringOf(job, UINT32_MAX); }},
    {"a bitmap of class 99", [](JobRecorder* job) { return AddSurfaceOfClass(job, 99); }},
    {"a bitmap of class 11", [](JobRecorder* job) { return AddSurfaceOfClass(job, 11); }},
    {"a gradient of mode 77",
     [](JobRecorder* job) {
         return FillGradient(job, GRADIENT_RECT{0, 1}, 77);
     }},
    {"a rectangle's corner beyond the vertices",
     [](JobRecorder* job) {
         return FillGradient(job, GRADIENT_RECT{0, 2}, GRADIENT_FILL_RECT_V);
     }},
    {"a triangle's corner beyond the vertices",
     [](JobRecorder* job) {
         // Adding 1 to this corner gives 0 in 32 bits, so a check of corner + 1 against the count
         // would let it pass.
         return FillGradient(job, GRADIENT_TRIANGLE{0, 1, UINT32_MAX}, GRADIENT_FILL_TRIANGLE);
     }},
    {"a gradient whose vertices do not fit in a record",
     [](JobRecorder* job) {
         // At 16 bytes a vertex this is 2^32 bytes, or 0 in 32 bits.
         return FillGradient(job, GRADIENT_RECT{0, 1}, GRADIENT_FILL_RECT_H, 0x10000000);
     }},
    {"a path of 2^29 points",
     [](JobRecorder* job) {
         const PathHeader header{};
         // A point takes 8 bytes, so 2^29 of them also come to 0 in 32 bits.
         const Subpath subpath{0, 0x20000000, &kPoint};
         return DAPI_2k_Job_AddPath(job, &header, nullptr, 1, &subpath);
     }},
    {"a line style of 2^30 entries",
     [](JobRecorder* job) {
         // Again 2^32 bytes, at 4 bytes an entry.
         const LINEATTRS line{.cstyle = 0x40000000, .pstyle = &kWord};
         return DAPI_2k_Job_AddLineAttrs(job, &line);
     }},
    {"a brush pattern of 2 GB",
     [](JobRecorder* job) { return DAPI_2k_Job_AddBrush(job, &kBrush, 0, 0x80000000, &kWord); }},
    {"font metrics of 2 GB",
     [](JobRecorder* job) {
         // The metrics state their own size in their first word, and here there is nothing but
         // that word.
         const uint32_t metrics = 0x80000000;
         return DAPI_2k_Job_AddFont(job, &kFont, &metrics, nullptr, 0, 0, 0);
     }},
    {"font data of 2 GB",
     [](JobRecorder* job) {
         // Valid metrics of 8 bytes, so that the refusal comes from the length of the data.
         const uint32_t metrics[] = {8, 0};
         return DAPI_2k_Job_AddFont(job, &kFont, metrics, &kWord, 0x80000000, 0, 0);
     }},
};

} // namespace

TEST_CASE("a call that cannot be recorded answers 0, and the job records what follows")
{
    JobRig rig;
    for (const BadCall& bad : kBadCalls)
    {
        const std::string what = bad.what;
        CAPTURE(what);
        // The old recorder has to be finished while rig.job still points to it. Each case then has
        // a job to itself, and an earlier one cannot spoil its counts.
        rig.FinishDriver();
        rig.job = DAPI_2k_StartDrv(nullptr, JobRig::kPrinter);
        rig.StartJobAndPage();
        CHECK(rig.DrawLine());
        // Starts at 1, so that a call which ends without an answer is not taken for a refusal.
        uint32_t answer = 1;
        CHECK(RunGuarded([&] { answer = bad.call(rig.job); }) == 0);
        CHECK(answer == 0);
        CHECK(rig.DrawLine());
        DAPI_2k_FinishPage(rig.job);
        const jobdump::JobFile& file = rig.Finish();
        REQUIRE(file.pages.size() == 1);
        // The lines drawn before and after the bad call, and nothing in between.
        CHECK(file.pages[0].records.size() == 2);
        // A refused object must not leave a part of itself in a table either.
        CHECK(file.tables.empty());
    }
}
