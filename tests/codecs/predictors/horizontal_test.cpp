#include "codecs/predictors/horizontal.h"
#include "tests/support/test.h"

using test::Bytes;

TEST_CASE("differencing is undone sample by sample, in every depth and byte order, up to the last whole sample")
{
    constexpr auto kLittle = std::endian::little;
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
        HorizontalPredictor_Apply(row, test.layout);
        CHECK(row == test.stored);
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
    CHECK_FALSE(HasStep(HorizontalLayout{8, 0}));
    CHECK_FALSE(HasStep(HorizontalLayout{4, 1}));
    CHECK_FALSE(HasStep(HorizontalLayout{32, 1}));
}
