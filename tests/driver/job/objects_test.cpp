/*
 * Adds line styles, fonts, transforms, colour tables, brushes and paths to a job, some of them
 * repeatedly, and checks the references that come back. References count up from 1 as new objects
 * arrive, and an addition that matches an earlier object gets that object's reference again. The
 * finished file is then read back, so that row i of a table can be compared with what was added
 * under reference i + 1. Additions therefore come before Finish in each test.
 */
#include "tests/driver/job/job_rig.h"

namespace
{

void CheckTable(const jobdump::JobFile& file, std::string_view tag, const std::vector<Words>& expected)
{
    CAPTURE(tag);
    const std::span<const ByteSpan> objects = file.Objects(tag);
    // The loop indexes both lists by position, so a difference in length has to end the test here.
    REQUIRE(objects.size() == expected.size());
    for (size_t i = 0; i < objects.size(); ++i)
        CHECK(WordsOf(objects[i]) == expected[i]);
}

} // namespace

TEST_CASE("the style state tells apart only lines without a style")
{
    JobRig rig;
    rig.StartJobAndPage();
    const uint32_t dashes[] = {7, 8};
    const uint32_t dots[] = {7, 9};
    const auto add = [&](uint32_t count, const uint32_t* style, uint32_t state) {
        const LINEATTRS line{1, 2, 3, 4, 5, count, style, state};
        return static_cast<int32_t>(DAPI_2k_Job_AddLineAttrs(rig.job, &line));
    };
    // With a style present the state plays no part: states 0 and 6 share reference 1.
    CHECK(Words{add(2, dashes, 0), add(2, dashes, 6), add(2, dots, 0)} == Words{1, 1, 2});
    // Without a style the state counts. A count of 0 with a pointer still gets a reference of its
    // own, 5, although its stored words equal those of 4.
    CHECK(Words{add(0, nullptr, 0), add(0, nullptr, 6), add(0, dots, 6), add(0, nullptr, 6)} == Words{3, 4, 5, 4});
    // A count without a pointer is taken as no style, so this matches reference 3.
    CHECK(add(2, nullptr, 0) == 3);

    CheckTable(rig.Finish(), "LATR",
               {
                   {1, 2, 3, 4, 5, 2, 1, 0, 7, 8},
                   {1, 2, 3, 4, 5, 2, 1, 0, 7, 9},
                   {1, 2, 3, 4, 5, 0, 0, 0},
                   {1, 2, 3, 4, 5, 0, 0, 6},
                   {1, 2, 3, 4, 5, 0, 0, 6},
               });
}

TEST_CASE("fonts are the same only when metrics and data both are")
{
    JobRig rig;
    rig.StartJobAndPage();
    const uint32_t regular[] = {8, 400}, bold[] = {8, 700}, tooShort[] = {3};
    const uint32_t serif = 11, sans = 22;
    const auto add = [&](uint32_t type, const uint32_t* metrics, const uint32_t* data, uint32_t length = 4) {
        const FONTOBJ font{.flFontType = type};
        return static_cast<int32_t>(DAPI_2k_Job_AddFont(rig.job, &font, metrics, data, length, 0, 0));
    };
    CHECK(Words{add(4, regular, &serif), add(4, regular, &sans), add(4, bold, &serif), add(5, bold, &serif)} ==
          Words{1, 2, 3, 4});
    // Without data, only the length is left to compare: 4 matches the first font, while 9 matches
    // none and makes font 5, whose data is stored empty.
    CHECK(Words{add(4, regular, &sans), add(4, regular, nullptr), add(4, regular, nullptr, 9)} == Words{2, 1, 5});
    // The first word of the metrics is their size in bytes, and 3 would not even cover that word.
    CHECK(Words{add(4, tooShort, &sans), add(4, nullptr, &sans)} == Words{0, 0});

    const jobdump::JobFile& file = rig.Finish();
    CheckTable(file, "FDAT", {{4, 11}, {4, 22}, {0}});
    // The first word is the index of the data in FDAT, from 0, so three fonts share entry 0.
    CheckTable(file, "FONT",
               {{0, 4, 8, 8, 400}, {1, 4, 8, 8, 400}, {0, 4, 8, 8, 700}, {0, 5, 8, 8, 700}, {2, 4, 8, 8, 400}});
}

TEST_CASE("transforms, translations and brushes are stored once each")
{
    JobRig rig;
    rig.StartJobAndPage();
    const TransformValues transform{{1, 2, 3, 4, 5, 6}};
    CHECK(DAPI_2k_Job_AddXForm(rig.job, 7, &transform) == 1);
    CHECK(DAPI_2k_Job_AddXForm(rig.job, 8, &transform) == 2);
    CHECK(DAPI_2k_Job_AddXForm(rig.job, 7, &transform) == 1);

    const std::vector<uint32_t> colours(300, 0x010203);
    const XLATEOBJ two{.cEntries = 2, .pulXlate = colours.data()};
    const XLATEOBJ tooMany{.cEntries = 300, .pulXlate = colours.data()};
    const XLATEOBJ missing{.cEntries = 2};
    CHECK(DAPI_2k_Job_AddXLate(rig.job, &two) == 1);
    CHECK(DAPI_2k_Job_AddXLate(rig.job, &tooMany) == 2);
    // The three extra values do not make it another table.
    CHECK(DAPI_2k_Job_AddXLateEx(rig.job, &two, 1, 2, 3) == 1);
    CHECK(DAPI_2k_Job_AddXLate(rig.job, &missing) == kNoObject);

    const BRUSHOBJ plain{}, managed{.flColorType = 1};
    CHECK(DAPI_2k_Job_AddBrush(rig.job, &plain, 5, 4, colours.data()) == 1);
    CHECK(DAPI_2k_Job_AddBrush(rig.job, &managed, 5, 4, colours.data()) == 2);
    CHECK(DAPI_2k_Job_AddBrush(rig.job, &plain, 5, 4, nullptr) == 3);
    CHECK(DAPI_2k_Job_AddBrush(rig.job, &managed, 5, 4, colours.data()) == 2);
    CHECK(DAPI_2k_Job_AddBrush(rig.job, &plain, 5, 4, colours.data()) == 1);
    CHECK(DAPI_2k_Job_AddBrush(rig.job, &plain, 5, 4, colours.data()) == 1); // not the next, of equal bytes

    const jobdump::JobFile& file = rig.Finish();
    Words clamped(257, 0x010203);
    // Of the 300 entries 256 are kept, behind a word with their count, which makes 257 words.
    clamped[0] = 256;
    CheckTable(file, "XFRM", {{7, 1, 2, 3, 4, 5, 6}, {8, 1, 2, 3, 4, 5, 6}});
    CheckTable(file, "XLAT", {{2, 0x010203, 0x010203}, clamped});
    // The colour type is not stored, so the first two rows are alike although their references
    // differ.
    CheckTable(file, "BRUS", {{5, 0, 4, 0x010203}, {5, 0, 4, 0x010203}, {5, 0, 0}});
}

TEST_CASE("many paths keep the references of their first addition")
{
    constexpr int32_t kPaths = 20000;
    JobRig rig;
    rig.StartJobAndPage();
    const PathHeader header{1, 2};
    const RECTL bounds{3, 4, 5, 6};
    POINTFIX points[] = {{10, 11}, {12, 13}, {14, 0}};
    Subpath subpaths[] = {{7, 2, points}, {8, 0, points}, {9, 1, points + 2}};
    int32_t wrong = 0;
    for (int32_t i = 0; i < 2 * kPaths; ++i)
    {
        // Gives 1 to 20000 and then the same again, so the second round must find each path under
        // its first reference.
        points[2].y = i % kPaths + 1;
        wrong += DAPI_2k_Job_AddPath(rig.job, &header, &bounds, 3, subpaths) != static_cast<JobRef>(points[2].y);
    }
    CHECK(wrong == 0);

    // The point counts now add up to 4294967295 + 0 + 1, which is 0 in 32 bits.
    subpaths[0].pointCount = UINT32_MAX;
    CHECK(DAPI_2k_Job_AddPath(rig.job, &header, &bounds, 3, subpaths) == kNoObject);
    subpaths[0] = {7, 2, nullptr};
    CHECK(DAPI_2k_Job_AddPath(rig.job, &header, &bounds, 3, subpaths) == kNoObject);

    const std::span<const ByteSpan> paths = rig.Finish().Objects("PATH");
    REQUIRE(paths.size() == kPaths);
    CHECK(WordsOf(paths.back()) ==
          Words{1, 2, 3, 4, 5, 6, 3, 3, 7, 2, 1, 8, 0, 0, 9, 1, 1, 10, 11, 12, 13, 14, kPaths});
}
