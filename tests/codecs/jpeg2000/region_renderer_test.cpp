/*
 * Checks the path from decoded samples to output pixels, first in its single stages and then as a
 * whole. Lines are converted to a fixed-point form, optionally expanded for sub-sampled
 * components, and transferred to the output's precision. The renderer is then driven over a real
 * codestream: Start accepts a mapping and a region, Process8 is called until it returns false, and
 * Finish reports success. The rectangles it hands back show in which order the region fills up.
 */
#include "codecs/jpeg2000/renderer/region_renderer.h"

#include "tests/support/files.h"

using namespace jpx;
using namespace test;

namespace
{

// The line only points into the vector, which must therefore outlive it and not be resized.
// Nothing ties Sample to form, so the caller has to choose a matching pair.
template <typename Sample>
Line LineOf(SampleForm form, std::vector<Sample>& samples)
{
    return {form, static_cast<int32_t>(samples.size()), samples.data()};
}

// One sample on its way from the kit to a 16-bit buffer, in the renderer's form `Fixed`.
template <typename Fixed, typename Sample>
std::pair<int32_t, int32_t> Follow(SampleForm form, Sample sample, int32_t bitDepth, int32_t precision)
{
    Fixed fixed = 0;
    uint16_t output = 0;
    // The width of Fixed selects the form, so the template argument alone decides between the
    // 16-bit and the 32-bit path.
    const Line line{sizeof(Fixed) == 2 ? SampleForm::Fixed16 : SampleForm::Fixed32, 1, &fixed};
    ConvertLine({form, 1, &sample}, bitDepth, line, 0);
    TransferTo16(line, 1, precision, &output, 1);
    return {fixed, output};
}

} // namespace

// The first number is the fixed-point value, the second the output. One full range is 8192 in 16
// bits and 1 << 29 in 32 bits, centred on zero. So 72 at 8 bits becomes 72 * 32 = 2304, and adding
// half the range gives (2304 + 4096) / 32 = 200, the unsigned sample.
TEST_CASE("samples are converted, rounded and clipped")
{
    using enum SampleForm;
    // Integers lose surplus bits downwards: -5 at 15 bits is -1.25 at 13 and becomes -2. Floats go
    // to the nearest value, halves away from zero. Clipping in the 16-bit form happens before
    // scaling up, so 4200 ends as 8191 * 8 = 65528 and not 65535. At precision 18 the output still
    // has to fit 16 bits: the 16-bit form stops at 2047 * 32 = 65504, the 32-bit form at 65535.
    const std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> cases[] = {
        {Follow<int16_t>(Integer16, int16_t{72}, 8, 8), {2304, 200}},
        {Follow<int16_t>(Integer16, int16_t{2047}, 12, 16), {4094, 65520}},
        {Follow<int32_t>(Integer32, 2047, 12, 16), {2047 << 17, 65520}},
        {Follow<int32_t>(Integer32, -2048, 12, 16), {-(1 << 28), 0}},
        {Follow<int16_t>(Integer32, -5, 15, 13), {-2, 4094}},
        {Follow<int32_t>(Integer32, 1 << 29, 31, 16), {1 << 27, 49152}},
        {Follow<int16_t>(Fixed16, int16_t{4200}, 8, 8), {4200, 255}},
        {Follow<int16_t>(Fixed16, int16_t{4200}, 8, 16), {4200, 65528}},
        {Follow<int16_t>(Fixed16, int16_t{-4200}, 8, 16), {-4200, 0}},
        {Follow<int16_t>(Fixed16, int16_t{0}, 8, 18), {0, 65504}},
        {Follow<int32_t>(Integer32, -131072 + 300, 18, 18), {(-131072 + 300) * 2048, 300}},
        {Follow<int32_t>(Integer32, 0, 18, 18), {0, 65535}},
        {Follow<int16_t>(Float32, -0.5f / 8192, 8, 13), {-1, 4095}},
        {Follow<int16_t>(Float32, 0.5f / 8192, 8, 13), {1, 4097}},
        {Follow<int32_t>(Float32, 0.25f, 8, 8), {1 << 27, 192}},
    };
    for (const auto& [actual, expected] : cases)
    {
        CHECK(actual.first == expected.first);
        CHECK(actual.second == expected.second);
    }
}

TEST_CASE("lines are expanded from their phase on")
{
    using Samples = std::vector<int16_t>;
    // The columns are source, phase, offset and target, with a factor of 2 throughout. The first
    // sample is written phase times, later ones twice, and the last one fills whatever remains.
    // The offset skips expanded samples: 1 1 2 2 3 3 from position 3 on is 2 3 3, then more 3s. An
    // empty source gives zeros.
    const std::tuple<Samples, int32_t, int32_t, Samples> cases[] = {
        {{1, 2, 3}, 2, 0, {1, 1, 2, 2, 3, 3}}, {{1, 2, 3}, 1, 0, {1, 2, 2, 3, 3, 3}},
        {{1, 2, 3}, 2, 3, {2, 3, 3, 3, 3, 3}}, {{1, 2, 3}, 2, 40, {3, 3, 3, 3, 3, 3}},
        {{1, 2, 3}, 3, 0, {1, 1, 1, 2, 2, 3}}, {{}, 2, 0, {0, 0, 0, 0, 0, 0}},
    };
    // Each case is copied, because LineOf needs vectors it may point into as modifiable.
    for (auto [source, phase, offset, expected] : cases)
    {
        // The -1 occurs in no expected line, so a position left unwritten shows up.
        Samples target(6, -1);
        ConvertExpandLine(LineOf(SampleForm::Fixed16, source), {2, phase}, 8, LineOf(SampleForm::Fixed16, target),
                          offset);
        CHECK(target == expected);
    }
}

TEST_CASE("a region is rendered bank by bank")
{
    const Bytes file = ReadFixture("banks.j2k");
    const Bytes image = ReadFixture("banks.j2k.jpx");
    constexpr int32_t kImageWidth = 1100;
    constexpr Rect kRegion{10, 200, 1050, 290};
    Codestream codestream(file);
    CJp2RegionRenderer renderer;
    REQUIRE(renderer.Start(codestream, {{0}, 1}, kRegion));

    Bytes pixels(image.size());
    uint8_t* const channels[] = {pixels.data()};
    std::vector<Rect> steps;
    Rect incomplete = kRegion;
    for (Rect rendered; renderer.Process8({channels, 0, 0, 1, kImageWidth, 8}, 100'000, incomplete, rendered);)
    {
        // Starting again during a run throws, and the remaining steps must still come out right
        // afterwards.
        if (steps.empty())
            CHECK_THROWS_AS(renderer.Start(codestream, {{0}, 1}, kRegion), KitError);
        steps.push_back(rendered);
    }
    CHECK(renderer.Finish());
    CHECK(IsEmpty(incomplete));

    // Three tiles use up the budget, and the first call only gets as far as row 131.
    const std::vector<Rect> expectedSteps = {
        {10, 200, 768, 200}, {10, 200, 768, 256}, {768, 200, 1050, 256}, {10, 256, 1050, 290}};
    CHECK(steps == expectedSteps);

    // Outside the region the expected image stays zero, so a renderer writing beyond it fails the
    // comparison.
    Bytes expected(image.size());
    for (int32_t y = kRegion.top; y < kRegion.bottom; ++y)
        std::copy_n(&image[y * kImageWidth + kRegion.left], RectWidth(kRegion),
                    &expected[y * kImageWidth + kRegion.left]);
    CHECK(pixels == expected);

    // Tiles can be opened again.
    incomplete = codestream.ImageRect();
    REQUIRE(renderer.Start(codestream, {{0}, 1}, incomplete));
    // A budget of 1 forces the smallest steps. The same renderer and codestream are used again,
    // and the full image overwrites the earlier region.
    for (Rect rendered; renderer.Process8({channels, 0, 0, 1, kImageWidth, 8}, 1, incomplete, rendered);)
        continue;
    CHECK(pixels == image);
}

TEST_CASE("unusable mappings and regions are refused")
{
    const Bytes file = ReadFixture("offsets.j2k");
    Codestream codestream(file);
    CJp2RegionRenderer renderer;
    // Refusal is a plain false here, unlike the exception for a second Start during a run. The
    // first three calls pass the whole image as region, which leaves the mapping as the reason.
    CHECK_FALSE(renderer.Start(codestream, {}, codestream.ImageRect()));
    CHECK_FALSE(renderer.Start(codestream, {{0}, 2}, codestream.ImageRect()));
    CHECK_FALSE(renderer.Start(codestream, {{3}, 1}, codestream.ImageRect()));
    CHECK_FALSE(renderer.Start(codestream, {{0}, 1}, {0, 0, 35, 20}));
}
