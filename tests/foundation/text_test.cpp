/*
 * Pins down the text buffers and the conversions between UTF-16, UTF-8 and ANSI. The buffer cases
 * look at growth, at arguments that point into the buffer being changed, at exhausted memory and
 * at the clipping of ranges. The UTF-8 cases measure with a null buffer first and then convert,
 * and take the system's own conversion as the standard for reading.
 */
#include "foundation/text/conversion.h"
#include "foundation/windows/win32.h"
#include "tests/support/allocations.h"
#include "tests/support/test.h"

using namespace std::literals;

TEST_CASE("a text buffer grows by its rule, and has no storage once it is emptied")
{
    CStrBufW text(L"abc");
    CHECK(text.Capacity() == 4);
    // Three characters and the terminator filled the 4 units, so a fourth character forces the
    // text to grow.
    text.AppendChar(L'd');
    CHECK(text.Capacity() == 32);
    CHECK(CStrBufA("abc").Capacity() == 32);
    CHECK(text.AppendChar(L'x', 0) == StrStatus::InvalidArgument);
    // The length of 4 plus INT32_MAX exceeds an int32_t, which has to be noticed before anything
    // is allocated or written.
    CHECK(text.AppendChar(L'x', INT32_MAX) == StrStatus::OutOfMemory);
    CHECK(StrBufEqualsW(text, L"ABCD", true));
    CHECK_FALSE(StrBufEqualsW(text, L"ABCD"));

    CHECK(StrBufAssignW(text, L"") == StrStatus::NothingToDo);
    CHECK(StrBufEqualsW(text, nullptr));
    CHECK_FALSE(StrBufEqualsW(text, L""));
}

TEST_CASE("arguments may point anywhere into the buffer that they change")
{
    CStrBufW text(L"abcdef");
    StrBufAppendW(text, text.Text() + 3);
    CHECK(text.View() == L"abcdefdef"sv);
    StrBufAssignW(text, text.Text() + 2, 5);
    CHECK(text.View() == L"cdefd"sv);
    // 20 is more than the text has; the copy ends at the terminator.
    StrBufAssignW(text, text.Text(), 20);
    CHECK(text.View() == L"cdefd"sv);
    REQUIRE(StrBufFormatW(text, L"%40s|%S|%I64d", text.Text() + 1, "narrow", int64_t{1} << 40));
    // The width of 40 puts 36 spaces before the four letters, so from 35 on one space is left.
    CHECK(text.View().substr(35) == L" defd|narrow|1099511627776"sv);
    for (const int width : {511, 512, 513, 100000})
        CHECK(FormatText(L"%*d", width, 1).Length() == width);

    // From here on each allocation fails, so the text has to be built before. Neither failing call
    // may change it.
    const test::FailingAllocation failing(0, test::FailingAllocation::kAllOthers);
    const int32_t length = text.Length();
    CHECK(StrBufAppendW(text, text.Text()) == StrStatus::OutOfMemory);
    CHECK_FALSE(StrBufFormatW(text, L"%d", 1));
    CHECK(text.Length() == length);
}

TEST_CASE("substrings and searches clip their arguments")
{
    const CStrBufW text(L"  ab  ");
    CHECK(StrBufMidW(text, 2, INT32_MAX).View() == L"ab  "sv);
    CHECK(StrBufMidW(text, -3, 3).View() == L"  a"sv);
    CHECK(StrBufMidW(text, 9, -1).IsEmpty());
    CHECK(StrBufRightW(text, 3).View() == L"b  "sv);
    CHECK(StrBufFindFirstNotOfW(text, L" ", -5) == 2);
    // From 4 on there are only spaces, and the answer is the length, 6, not -1.
    CHECK(StrBufFindFirstNotOfW(text, L" ", 4) == 6);
    // A start of 0 means the end of the text here, while a start of 1 searches only the two
    // leading spaces.
    CHECK(StrBufFindLastNotOfW(text, L" ", 0) == 3);
    CHECK(StrBufFindLastNotOfW(text, L" ", 99) == 3);
    CHECK(StrBufFindLastNotOfW(text, L" ", 1) == -1);

    wchar_t copy[4];
    CHECK(StrCopyNW(copy, L"abcdef") == L"abc"sv);
}

TEST_CASE("UTF-8 is read as the system reads it")
{
    const std::string_view utf8 = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBFz";
    std::wstring expected(16, L'\0');
    expected.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), expected.data(), 16));

    const std::string marked = "\xEF\xBB\xBF" + std::string(utf8);
    // The first call only measures, and its result leaves out the terminator. The mark at the
    // front is dropped.
    std::wstring wide(Utf8ToWide(marked.c_str(), kUpToTerminator, nullptr, 0), L'\0');
    Utf8ToWide(marked.c_str(), kUpToTerminator, wide.data(), static_cast<int32_t>(wide.size()));
    CHECK(wide == expected);
    CHECK(Utf8ToWide("a\xF0\x9F", 3, nullptr, 0) == 3);
}

TEST_CASE("UTF-8 is written with a mark, a surrogate at a time, and cut where the room ends")
{
    const wchar_t* text = L"A\u00E9\U0001F600";
    const std::string_view expected = "\xEF\xBB\xBF"
                                      "A\xC3\xA9\xED\xA0\xBD\xED\xB8\x80";
    char out[16];
    // Three bytes for the mark, one for A, two for U+00E9 and three for each of the two
    // surrogates.
    CHECK(WideToUtf8(text, kUpToTerminator, nullptr, 0) == 12);
    CHECK(std::string_view(out, WideToUtf8(text, kUpToTerminator, out, 16)) == expected);
    // The cut falls inside a character: mark, A and the first byte of U+00E9 make 5.
    CHECK(WideToUtf8(text, kUpToTerminator, out, 5) == 5);
    // A mark that is already in the text is not written twice.
    CHECK(WideToUtf8(L"\uFEFFA", kUpToTerminator, nullptr, 0) == 4);

    CStrBufW wide(L"caf");
    StrBufAppendAnsiAsWide(wide, "\xE9");
    CHECK(StrBufWideToAnsi(wide).View() == "caf\xE9"sv);
}
