/*
 * Checks the grid's plain logic without a window: style flags, number texts, scroll animation and
 * type-ahead. Inputs and expected results mostly stand in tables, and time is passed in as a
 * number, so nothing here waits.
 */
#include "tests/support/test.h"
#include "ui/grid/number_text.h"
#include "ui/grid/scroll_animation.h"
#include "ui/grid/type_ahead.h"

TEST_CASE("contradicting style flags are dropped")
{
    // Pairs of given and kept flags. Which flag wins depends on the group: 0x7 keeps its highest
    // bit, 0xE00 its lowest. The two bits of 0x204 do not contradict each other.
    const std::pair<uint32_t, uint32_t> cases[] = {{0x204, 0x204}, {0x7, 0x4},     {0x3, 0x2},    {0x30, 0x20},
                                                   {0x90, 0x10},   {0xE00, 0x200}, {0xC00, 0x400}};
    for (const auto& [given, kept] : cases)
        CHECK(NormaliseStyle(static_cast<GridStyle>(given)) == kept);
}

TEST_CASE("a number has each sign once, before its digits")
{
    // A lone minus counts, since the digits may still follow.
    for (const wchar_t* text : {L"123", L"-", L"-5", L">=10", L"<>-3"})
        CHECK(IsNumberInProgress(text, LCS_INTEGER | LCS_COMPARE));
    for (const wchar_t* text : {L"--5", L"5-", L"1.", L"1a", L"=>", L"10>", L"<<"})
        CHECK_FALSE(IsNumberInProgress(text, LCS_INTEGER | LCS_COMPARE));
    CHECK(IsNumberInProgress(L"-1.5", LCS_FLOAT));
    CHECK_FALSE(IsNumberInProgress(L"1.5.", LCS_FLOAT));
    CHECK_FALSE(IsNumberInProgress(L">1", LCS_FLOAT));
}

TEST_CASE("negating keeps comparison signs and survives any length")
{
    const std::tuple<const wchar_t*, GridStyle, std::wstring_view> cases[] = {
        {L"2.5", LCS_FLOAT, L"-2.500000"}, {L"-2.500000", LCS_FLOAT, L"2.500000"},
        {L">=10", LCS_INTEGER, L">=-10"},  {L"<-007", LCS_INTEGER, L"<7"},
        {L"", LCS_INTEGER, L"0"},          {L"99999999999", LCS_INTEGER, L"-99999999999"}};
    for (const auto& [text, style, negated] : cases)
        CHECK(NegateNumber(text, style).value().text.View() == negated);
    // 308 is one sign, 300 digits, the point and six decimals. 400 digits exceed the range of a
    // double and give no result.
    CHECK(NegateNumber(std::wstring(300, L'1'), LCS_FLOAT).value().text.Length() == 308);
    CHECK_FALSE(NegateNumber(std::wstring(400, L'1'), LCS_FLOAT));
}

TEST_CASE("a smooth scroll slows down to single pixels")
{
    const auto frames = [](int rows) {
        std::vector<int> offsets;
        for (ScrollAnimation animation(rows, 19); animation.Advance();)
            offsets.push_back(animation.FrameOffset());
        return offsets;
    };
    // Two rows of 19 make 38, counted down to 0; one row counts up to 19. Both cover the last four
    // pixels singly.
    CHECK(frames(-2) == std::vector{30, 22, 14, 4, 3, 2, 1, 0});
    CHECK(frames(1) == std::vector{3, 6, 9, 12, 15, 16, 17, 18, 19});
}

TEST_CASE("typed letters add up until a pause")
{
    using enum TypeAhead::Search;
    TypeAhead typed;
    CHECK(typed.Type(L'B', 1000) == FromTop);
    CHECK(typed.Type(L'B', 1100) == FromNextRow);
    // 799 after the last key still adds to the text, making BO, as the repeated B was not
    // appended. The O at 2699 comes 800 later and starts afresh.
    CHECK(typed.Type(L'O', 1899) == UnlessCurrentMatches);
    CHECK(typed.Matches(L"bolt"));
    CHECK_FALSE(typed.Matches(L"Limbo"));
    CHECK(typed.Type(L'O', 2699) == FromNextRow);
    CHECK(typed.Matches(L"Other"));
}
