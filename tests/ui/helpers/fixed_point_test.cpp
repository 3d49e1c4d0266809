/*
 * Checks that fixed-point numbers are formatted and parsed exactly. A table gives expected texts
 * and values, a sweep proves that parsing undoes formatting for each listed unit, and a list of
 * awkward inputs fixes the parser's leniency.
 */
#include "tests/ui/helpers/tables.h"
#include "ui/helpers/fixed_point.h"

using namespace std::literals;

TEST_CASE("numbers are written and read as decimal arithmetic has them")
{
    std::istringstream table = OpenTable("fixed_point.txt");
    FixedPointScale scale;
    std::string text;
    for (int32_t value, parsed; table >> scale.mul >> scale.div >> scale.decimals >> value >> text >> parsed;)
    {
        const std::wstring expected(text.begin(), text.end());
        CAPTURE(text);
        CHECK(FormatFixedPoint(value, scale).Text() == expected);
        CHECK(ParseFixedPoint(expected, scale) == parsed);
    }
    // A malformed row would also end the loop, so reaching the end of the table has to be checked.
    CHECK(table.eof());
    // -1.9 is cut towards zero, not rounded to -2.
    CHECK(FormatFixedPoint(-19, {1, 10, 0}).View() == L"-1"sv);
}

TEST_CASE("every length comes back from its text in every unit")
{
    for (const MeasureUnit unit : {MeasureUnit::Inches, MeasureUnit::Millimetres, MeasureUnit::Points})
    {
        const FixedPointScale scale = GetMeasureUnitFactors(unit);
        int32_t value = -50800;
        // Stops at the first value that does not survive, so a failure shows that value instead of
        // thousands of messages.
        while (value <= 50800 && ParseFixedPoint(FormatFixedPoint(value, scale), scale) == value)
            ++value;
        CHECK(value == 50801);
    }
}

TEST_CASE("typed texts are read leniently, refused, or saturated")
{
    // Under this scale 12 reads as 120. A half rounds away from zero (-.15 gives -1.5, then -2),
    // and a comma ends the number. Leading spaces are skipped, but a tab is refused. Too large
    // numbers stop at INT32_MAX or its negative; 4294967297 would become 1 if it wrapped at 32
    // bits.
    const std::pair<std::wstring, std::optional<int32_t>> cases[] = {
        {L"  +12abc", 120},
        {L"-.15", -2},
        {L".", 0},
        {L"1,5", 10},
        {L"0.04999", 0},
        {L"", {}},
        {L"\t1", {}},
        {L"-", {}},
        {L"-+1", {}},
        {L"abc", {}},
        {std::wstring(400, L'9'), INT32_MAX},
        {L"-4294967297", -INT32_MAX},
    };
    for (const auto& [text, value] : cases)
        CHECK_MESSAGE(ParseFixedPoint(text, kMillimetreScale) == value, test::Describe(text));
}
