/*
 * Draws on one open page with known arguments and compares the records that come back, word by
 * word. A record starts with the number of its operation and a word of flags for its optional
 * parts, and the fields follow. The shared rectangles and points hold different numbers, so a
 * swapped field shows up in the comparison. Each test starts a job and page, makes its calls and
 * finishes the rig last, since the records are read from the finished job.
 */
#include "tests/driver/job/job_rig.h"

namespace
{

constexpr CLIPOBJ kClip{.rclBounds = {100, 200, 300, 400}, .iDComplexity = 1};
constexpr CLIPOBJ kTrivialClip{.rclBounds = {100, 200, 300, 400}, .iDComplexity = kClipTrivial};
constexpr RECTL kFirst{11, 12, 13, 14};
constexpr RECTL kSecond{21, 22, 23, 24};
constexpr POINTL kP{31, 32};
constexpr POINTL kQ{41, 42};
constexpr POINTL kR{51, 52};

// Finishes the job, so nothing can be drawn on the page after it. The counts must match before the
// loop, which uses one index for both lists.
void CheckRecords(JobRig& rig, const std::vector<Words>& expected)
{
    const std::vector<jobdump::Record>& records = rig.Finish().pages.at(0).records;
    REQUIRE(records.size() == expected.size());
    for (size_t i = 0; i < records.size(); ++i)
        CHECK(WordsOf(records[i]) == expected[i]);
}

} // namespace

TEST_CASE("each operation writes its fields in the order that the receiver reads")
{
    JobRig rig;
    rig.StartJobAndPage();
    JobRecorder* job = rig.job;
    const FillRefs fill{9, {8, 7}};
    const StrokeRefs stroke{9, {8, 7, 6, 5}};
    const StrokeFillRefs both{9, {8, 7, 6, 5, 4}};
    const BlitRefs blit{.clip = 9, .other = 8};
    const CopyRefs copy{.clip = 9, .other = 8};
    // A vertex takes four words, as its 16-bit colours are packed in pairs: 63 with 0 gives 63,
    // and 64 with 0 gives 64.
    const TRIVERTEX vertices[] = {{61, 62, 63, 0, 64, 0}};
    const uint32_t mesh[] = {0, 0, 0}; // the one vertex, for each corner
    const POINTFIX corners[] = {{81, 82}, {83, 84}, {85, 86}};

    // With a clip reference, here 9, even trivial bounds are kept, and nothing is cut although
    // kFirst lies outside them. The line's second rectangle does not reach the record.
    CHECK(DAPI_2k_Job_OperLineTo(job, 9, 0, &kTrivialClip, &kFirst, &kSecond, 90));
    CHECK(DAPI_2k_Job_OperFillPath(job, &fill, &kClip, &kP, 90, 91));
    CHECK(DAPI_2k_Job_OperStrokeFillPath(job, &both, nullptr, &kP, 90, 91));
    CHECK(DAPI_2k_Job_OperStrokePath(job, &stroke, &kClip, nullptr, 90));
    CHECK(DAPI_2k_Job_OperGFill(job, 9, 8, &kClip, vertices, 1, mesh, 1, &kFirst, &kP, GRADIENT_FILL_TRIANGLE));
    CHECK(DAPI_2k_Job_OperGFill(job, 9, 8, nullptr, vertices, 1, mesh, 1, nullptr, &kP, GRADIENT_FILL_RECT_V));
    CHECK(DAPI_2k_Job_OperBitBlt(job, &blit, &kClip, &kFirst, &kP, &kQ, &kR, 90));
    CHECK(DAPI_2k_Job_OperBitBlt(job, &blit, nullptr, &kFirst, &kP, nullptr, &kR, 90));
    CHECK(DAPI_2k_Job_OperStretchBlt(job, &blit, &kClip, &kFirst, &kSecond, &kP, &kQ, 90));
    CHECK(DAPI_2k_Job_OperTBlt(job, &copy, &kClip, &kFirst, &kSecond, 90, 91));
    CHECK(DAPI_2k_Job_OperCopyBits(job, &copy, &kClip, &kFirst, &kP));
    CHECK(DAPI_2k_Job_OperPlgBlt(job, &blit, &kClip, &kFirst, nullptr, &kQ, corners, 90));
    CHECK(DAPI_2k_Job_OperText(job, &stroke, &kClip, &kFirst, &kSecond, &kP, 90));
    CHECK(DAPI_2k_Job_OperText(job, &stroke, nullptr, nullptr, &kSecond, nullptr, 90));
    CHECK(DAPI_2k_Job_OperAlphaBlend(job, &copy, 90, &kClip, &kFirst, &kSecond));

    // The flags add up. In the first bit transfer 15 is 1 for the clip, 2 for kQ, 4 for kP and 8
    // for kR; the next one lacks clip and kQ, which leaves 12. The bits differ between operations:
    // kP counts 2 in a path fill. The 0xCCCC of the stretch comes from no argument. Text leaves
    // out its last argument, and writes a missing point as 0, 0.
    CheckRecords(
        rig, {
                 {1, 1, 9, 0, 90, 11, 12, 13, 14, 100, 200, 300, 400},
                 {2, 3, 9, 8, 7, 90, 91, 100, 200, 300, 400, 31, 32},
                 {3, 2, 9, 8, 7, 6, 5, 4, 90, 91, 31, 32},
                 {4, 1, 9, 8, 7, 6, 5, 90, 100, 200, 300, 400},
                 {5, 7, 9, 8, 1, 1, 2, 61, 62, 63, 64, 0, 0, 0, 100, 200, 300, 400, 11, 12, 13, 14, 31, 32},
                 {5, 4, 9, 8, 1, 1, 1, 61, 62, 63, 64, 0, 0, 31, 32},
                 {6, 15, 9, 0, 8, 0, 0, 90, 11, 12, 13, 14, 31, 32, 100, 200, 300, 400, 41, 42, 51, 52},
                 {6, 12, 9, 0, 8, 0, 0, 90, 11, 12, 13, 14, 31, 32, 51, 52},
                 {7, 7, 9, 0, 8, 0, 0, 90, 0xCCCC, 11, 12, 13, 14, 21, 22, 23, 24, 100, 200, 300, 400, 31, 32, 41, 42},
                 {8, 1, 9, 8, 0, 90, 91, 11, 12, 13, 14, 21, 22, 23, 24, 100, 200, 300, 400},
                 {9, 1, 9, 8, 0, 11, 12, 13, 14, 31, 32, 100, 200, 300, 400},
                 {10, 5, 9, 0, 8, 0, 0, 90, 11, 12, 13, 14, 81, 82, 83, 84, 85, 86, 100, 200, 300, 400, 41, 42},
                 {11, 7, 9, 8, 7, 6, 5, 31, 32, 100, 200, 300, 400, 11, 12, 13, 14, 21, 22, 23, 24},
                 {11, 4, 9, 8, 7, 6, 5, 0, 0, 21, 22, 23, 24},
                 {14, 1, 9, 8, 0, 90, 11, 12, 13, 14, 21, 22, 23, 24, 100, 200, 300, 400},
             });
}

TEST_CASE("clip bounds without a reference are dropped where they cut nothing off")
{
    JobRig rig;
    rig.StartJobAndPage();
    const RECTL inside{100, 200, 300, 400};
    const RECTL across{150, 250, 301, 350};
    const RECTL reversedAcross{350, 250, 150, 350};
    const CLIPOBJ reversedClip{.rclBounds = {300, 400, 100, 200}, .iDComplexity = 1};
    const FillRefs fill{};
    const CopyRefs copy{};
    const BlitRefs blit{};

    DAPI_2k_Job_OperFillPath(rig.job, &fill, &kTrivialClip, nullptr, 0, 0);
    // A path fill passes no rectangle to compare with the bounds, so bounds that are not trivial
    // stay.
    DAPI_2k_Job_OperFillPath(rig.job, &fill, &kClip, nullptr, 0, 0);
    // For a line both rectangles are put in order first: the reversed clip equals the inside
    // rectangle and is dropped, while 350 to 150 passes the edge at 300 and keeps its clip.
    DAPI_2k_Job_OperLineTo(rig.job, 0, 0, &reversedClip, &inside, nullptr, 0);
    DAPI_2k_Job_OperLineTo(rig.job, 0, 0, &kClip, &reversedAcross, nullptr, 0);
    // A stretch compares the edges as given: left 350 is not below 100 and right 150 is not above
    // 300, so the bounds go. In the next call right is 301, one too many, and they stay.
    DAPI_2k_Job_OperStretchBlt(rig.job, &blit, &kClip, &reversedAcross, &kFirst, nullptr, nullptr, 0);
    DAPI_2k_Job_OperStretchBlt(rig.job, &blit, &kClip, &across, &kFirst, nullptr, nullptr, 0);
    DAPI_2k_Job_OperAlphaBlend(rig.job, &copy, 0, &kClip, &inside, &kFirst);
    DAPI_2k_Job_OperTBlt(rig.job, &copy, &kClip, &across, &kFirst, 0, 0);

    Words params;
    for (const jobdump::Record& record : rig.Finish().pages.at(0).records)
        params.push_back(record.param);
    // None of these calls passes a point, so the flags are 1 where the bounds were kept and 0
    // where they were dropped.
    CHECK(params == Words{0, 1, 0, 1, 0, 1, 0, 1});
}

TEST_CASE("a plain transfer is cut to its clip, and its points move along")
{
    JobRig rig;
    rig.StartJobAndPage();
    const BlitRefs blit{};
    const CopyRefs copy{};
    // Right edges are exclusive: this rectangle ends at 100, where the clip begins, so nothing of
    // it is left.
    const RECTL outside{0, 0, 100, 500};
    const RECTL overTopLeft{90, 180, 150, 250};
    const RECTL mirrored{350, 180, 90, 450};
    const RECTL insideAsGiven{350, 450, 90, 180};
    const RECTL huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

    // The first three calls succeed but leave no record, so the expected list starts with the
    // fourth.
    CHECK(DAPI_2k_Job_OperBitBlt(rig.job, &blit, nullptr, &kFirst, nullptr, nullptr, nullptr, 0xF0F0));
    CHECK(DAPI_2k_Job_OperBitBlt(rig.job, &blit, &kClip, &outside, &kP, nullptr, nullptr, 90));
    CHECK(DAPI_2k_Job_OperCopyBits(rig.job, &copy, &kClip, &outside, &kP));

    // The corner moves from 90, 180 to 100, 200, so kP and kQ move by 10, 20 as well, to 41, 52
    // and 51, 62. kR stays where it is. The clip is used up by the cut and sets no flag.
    CHECK(DAPI_2k_Job_OperBitBlt(rig.job, &blit, &kClip, &overTopLeft, &kP, &kQ, &kR, 90));
    CHECK(DAPI_2k_Job_OperBitBlt(rig.job, &blit, &kClip, &overTopLeft, nullptr, nullptr, nullptr, 90));
    CHECK(DAPI_2k_Job_OperCopyBits(rig.job, &copy, &kTrivialClip, &outside, &kP));
    // Moving the point from INT32_MIN to the clip's corner would overflow, so it stops at
    // INT32_MAX.
    CHECK(DAPI_2k_Job_OperCopyBits(rig.job, &copy, &kClip, &huge, &kP));
    // The cut works on the ordered edges 90 to 350 and writes them back mirrored, as 300 to 100.
    // The point moves by 10, from the lower edge. The next rectangle passes as given, since 350
    // and 450 are not below 100 and 200, nor 90 and 180 above 300 and 400, and so it is not cut.
    CHECK(DAPI_2k_Job_OperCopyBits(rig.job, &copy, &kClip, &mirrored, &kP));
    CHECK(DAPI_2k_Job_OperCopyBits(rig.job, &copy, &kClip, &insideAsGiven, nullptr));

    CheckRecords(rig, {
                          {6, 14, 0, 0, 0, 0, 0, 90, 100, 200, 150, 250, 41, 52, 51, 62, 51, 52},
                          {6, 0, 0, 0, 0, 0, 0, 90, 100, 200, 150, 250},
                          {9, 0, 0, 0, 0, 0, 0, 100, 500, 31, 32},
                          {9, 0, 0, 0, 0, 100, 200, 300, 400, INT32_MAX, INT32_MAX},
                          {9, 0, 0, 0, 0, 300, 200, 100, 400, 41, 52},
                          {9, 0, 0, 0, 0, 350, 450, 90, 180, 0, 0},
                      });
}

TEST_CASE("a call that lacks what its record needs fails, and the job goes on")
{
    JobRig rig;
    rig.StartJobAndPage();
    const CopyRefs copy{};
    const TRIVERTEX vertex{};
    CHECK_FALSE(DAPI_2k_Job_OperFillPath(rig.job, nullptr, nullptr, nullptr, 0, 0));
    CHECK_FALSE(DAPI_2k_Job_OperAlphaBlend(rig.job, &copy, 0, nullptr, &kFirst, nullptr));
    CHECK_FALSE(DAPI_2k_Job_OperGFill(rig.job, 0, 0, nullptr, nullptr, 2, nullptr, 0, nullptr, nullptr, 0));
    // At 16 bytes a vertex, 1 << 28 of them make 2^32 bytes, which wraps to 0 in 32 bits. The
    // count has to be refused before anything is read, as there is one vertex here.
    CHECK_FALSE(DAPI_2k_Job_OperGFill(rig.job, 0, 0, nullptr, &vertex, 1u << 28, nullptr, 0, nullptr, nullptr, 0));
    CHECK(rig.DrawLine());
    CHECK(rig.Finish().pages.at(0).records.size() == 1);
}

TEST_CASE("a text record takes the pending glyph string, with a position after its last glyph")
{
    JobRig rig;
    rig.StartJobAndPage();
    const GLYPHPOS glyphs[] = {{.ptl = {10, 11}}, {.ptl = {20, 21}}};
    const STROBJ placed{2, 3, 4, {5, 6, 70, 8}, glyphs, L"ABC"};
    const STROBJ bare{2, 3, 4, {5, 6, 70, 8}};
    // One leading word for each batch, then pairs of x and y. With two batches the pairs start at
    // 30, 31; with one they start at 2, 30.
    const int32_t batches[] = {1, 2, 30, 31, 40, 41, 50, 51};
    POINTQF advances[2] = {};
    // Advances count in sixteenths and are cut towards zero: 159 gives 9 and -31 gives -1, so the
    // end after the last glyph at 40, 41 is 49, 40.
    advances[1].x.HighPart = 16 * 9 + 15;
    advances[1].y.HighPart = -31;
    const auto draw = [&] {
        const TextRefs refs{};
        CHECK(DAPI_2k_Job_OperText(rig.job, &refs, nullptr, nullptr, nullptr, nullptr, 0));
    };

    CHECK(DAPI_2k_Job_AddStr(rig.job, &bare, 1, 0, 0, 0, nullptr, nullptr));
    // Replaces the string before it. Its own glyph positions win over the batches, and without
    // advances the end is the right edge of the background, 70, at the height of the last glyph,
    // 21. Two of the three letters are taken, one for each glyph.
    CHECK(DAPI_2k_Job_AddStr(rig.job, &placed, 9, 0, 0, 2, batches, nullptr));
    draw();
    draw();
    CHECK(DAPI_2k_Job_AddStr(rig.job, &bare, 9, 0, 0, 2, batches, advances));
    draw();
    CHECK(DAPI_2k_Job_AddStr(rig.job, &placed, 9, 0, 0, 0, nullptr, nullptr));
    // The failed call also drops the string that was pending, so the next text has none.
    CHECK_FALSE(DAPI_2k_Job_AddStr(rig.job, nullptr, 9, 0, 0, 0, nullptr, nullptr));
    draw();
    CHECK(DAPI_2k_Job_AddStr(rig.job, &placed, 9, 0, 0, 0, nullptr, nullptr));
    // Nothing of the replaced string remains, so the letters are 0. The single batch places one
    // glyph, and the second stays at 0, 0.
    CHECK(DAPI_2k_Job_AddStr(rig.job, &bare, 9, 0, 0, 1, batches, nullptr));
    draw();

    const Words withoutString{11, 0, 0, 0, 0, 0, 0, 0, 0};
    CheckRecords(rig,
                 {
                     {11, 8, 0, 0, 0, 0, 0, 0, 0, 3, 4, 9, 5, 6, 70, 8, 2, 'A' | 'B' << 16, 10, 11, 20, 21, 70, 21},
                     withoutString,
                     {11, 8, 0, 0, 0, 0, 0, 0, 0, 3, 4, 9, 5, 6, 70, 8, 2, 0, 30, 31, 40, 41, 49, 40},
                     withoutString,
                     {11, 8, 0, 0, 0, 0, 0, 0, 0, 3, 4, 9, 5, 6, 70, 8, 2, 0, 2, 30, 0, 0, 70, 0},
                 });
}
