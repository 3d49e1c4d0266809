/*
 * Checks that horizontal differencing is undone correctly, by the general routine and by the
 * specialised steps it can hand out. Small literal rows cover the depths and byte orders, and are
 * differenced again to prove the round trip. The 8-bit steps are then compared with a plain
 * reference loop over many lengths, start offsets and random contents, with and without vector
 * instructions. A step may be null, which means that there is none for that layout, so callers
 * must test it before use.
 */
#include "codecs/predictors/byte_sums.h"
#include "codecs/predictors/horizontal.h"
#include "tests/support/test.h"

#include <algorithm>
#include <numeric>
#include <random>

using test::Bytes;

TEST_CASE("differencing is undone sample by sample, in every depth and byte order, up to the last whole sample")
{
    constexpr auto kLittle = std::endian::little;
    // Each sample is added to the one a pixel earlier, modulo its depth. With two 2-bit samples a
    // pixel, 1 2 1 1 becomes 1 2 2 3; in 16 bits, 0xFFFF plus 1 wraps to 0. A pixel cut short is
    // still summed as far as it has whole samples, while half a 16-bit sample, the 0x77, stays as
    // it is.
    const struct
    {
        const char* name;
        HorizontalLayout layout;
        Bytes stored, samples;
    } cases[] = {
        {"1 bit", {1, 1}, {0b1000'0001}, {0b1111'1110}},
        {"2 bits, 2 a pixel", {2, 2}, {0b01'10'01'01}, {0b01'10'10'11}},
        {"4 bits", {4, 1}, {0x11, 0x11}, {0x12, 0x34}},
        {"8 bits and a pixel cut short", {8, 3}, {1, 2, 3, 1, 1, 1, 1}, {1, 2, 3, 2, 3, 4, 3}},
        {"8 bits, more samples than unrolled", {8, 7}, {1, 2, 3, 4, 5, 6, 7, 250}, {1, 2, 3, 4, 5, 6, 7, 251}},
        {"16 bits, high byte first", {16, 1}, {0x00, 0xFF, 0x00, 0x01, 0x77}, {0x00, 0xFF, 0x01, 0x00, 0x77}},
        {"16 bits, low byte first", {16, 1, kLittle}, {0xFF, 0x00, 0x01, 0x00}, {0xFF, 0x00, 0x00, 0x01}},
        {"16 bits wrap", {16, 2, kLittle}, {1, 0, 2, 0, 0xFF, 0xFF, 0, 0}, {1, 0, 2, 0, 0, 0, 2, 0}},
        {"16 bits, 8 a pixel", {16, 8}, Bytes(18, 1), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2}},
    };
    for (const auto& test : cases)
    {
        INFO(std::string(test.name));
        Bytes row = test.stored;
        HorizontalPredictor_Undo(row, test.layout);
        CHECK(row == test.samples);
        // Works on the row just restored, so it must reproduce the stored bytes exactly, including
        // leftovers at the end.
        HorizontalPredictor_Apply(row, test.layout);
        CHECK(row == test.stored);
        // Where a specialised step exists, it has to agree with the general routine on the same
        // row.
        if (const HorizontalStep step = HorizontalPredictor_UndoStep(test.layout))
        {
            row = test.stored;
            step(row);
            CHECK(row == test.samples);
        }
    }
}

bool HasStep(const HorizontalLayout& layout)
{
    return HorizontalPredictor_UndoStep(layout) != nullptr;
}

TEST_CASE("only 8 and 16 bits and up to six samples a pixel have a step of their own")
{
    CHECK(HasStep(HorizontalLayout{8, 6}));
    CHECK(HasStep(HorizontalLayout{16, 1, std::endian::little}));
    CHECK_FALSE(HasStep(HorizontalLayout{8, 7}));
    // Zero samples a pixel gives no distance to add over, and is answered with null like the other
    // unsupported layouts.
    CHECK_FALSE(HasStep(HorizontalLayout{8, 0}));
    CHECK_FALSE(HasStep(HorizontalLayout{4, 1}));
    CHECK_FALSE(HasStep(HorizontalLayout{32, 1}));
}

// Sample by sample, as the format describes it.
Bytes SummedOneByOne(Bytes row, uint32_t samples, bool swapped)
{
    // Runs forwards, so the byte added is itself already a sum. A row no longer than one pixel
    // stays unchanged.
    for (size_t i = samples; i < row.size(); ++i)
        row[i] = static_cast<uint8_t>(row[i] + row[i - samples]);
    // Swapping waits until all sums are done, since sums over swapped bytes would mix channels. It
    // touches the third byte of a pixel, so samples must be at least 3, and an incomplete last
    // pixel is not swapped.
    for (size_t pixel = 0; swapped && pixel + samples <= row.size(); pixel += samples)
        std::swap(row[pixel], row[pixel + 2]);
    return row;
}

TEST_CASE("8-bit rows of every length and start add up as sample after sample does, and nothing around them changes")
{
    // Random bytes after the row, like those before its start, are compared too and reveal any
    // write outside it.
    constexpr size_t kMargin = 32;
    constexpr size_t kEveryLengthTo = 100; // several blocks of every size and end
    std::vector<size_t> lengths(kEveryLengthTo + 1);
    std::iota(lengths.begin(), lengths.end(), 0);
    lengths.insert(lengths.end(), {1001, 3001, 9000}); // a photograph's rows
    // The fixed seed makes a failure repeatable.
    std::minstd_rand random(7);
    // If the machine offers no vectors, both passes may run the same plain code.
    for (const ByteSumsVectors vectors : {ByteSumsVectors::None, ByteSums_Vectors()})
    {
        for (uint32_t samples = 1; samples <= kMostByteSumSamples; ++samples)
        {
            for (const bool swapped : {false, true})
            {
                const HorizontalStep step = ByteSums_UndoStep(samples, swapped, vectors);
                // A swap needs a third sample, so swapped rows of one or two samples have no step
                // and are passed over.
                REQUIRE((step != nullptr) == (!swapped || samples >= 3));
                if (!step)
                    continue;
                for (const size_t length : lengths)
                {
                    // Sixteen starts put the row at every position relative to a 16-byte block.
                    for (size_t start = 0; start < 16; ++start)
                    {
                        INFO(samples, " samples", swapped ? ", swapped" : "", ", ", length, " bytes from ", start,
                             vectors == ByteSumsVectors::None ? ", one by one" : "");
                        Bytes buffer(start + length + kMargin);
                        std::ranges::generate(buffer, [&random] { return static_cast<uint8_t>(random()); });
                        const auto first = buffer.begin() + static_cast<ptrdiff_t>(start);
                        const Bytes summed =
                            SummedOneByOne({first, first + static_cast<ptrdiff_t>(length)}, samples, swapped);
                        Bytes expected = buffer;
                        std::ranges::copy(summed, expected.begin() + static_cast<ptrdiff_t>(start));
                        // The step works in place and sees only the row itself, not its
                        // surroundings.
                        step(MutableByteSpan(buffer).subspan(start, length));
                        REQUIRE(buffer == expected);
                    }
                }
            }
        }
    }
    for (uint32_t samples = 1; samples <= kMostByteSumSamples; ++samples)
        CHECK((HorizontalPredictor_UndoStep({.bitsPerSample = 8, .samplesPerPixel = samples}) ==
               ByteSums_UndoStep(samples, false)));
}
