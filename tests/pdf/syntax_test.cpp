/*
 * Feeds text to the lexer and compares what the serializer makes of the objects, or the result
 * code when either refuses. Most cases go through ParseAndPrint; the rest drive the lexer
 * directly, to see its tokens, its position and the error flags that it leaves in a document.
 */
#include "pdf/file/syntax/lexer.h"
#include "pdf/objects/serializer.h"
#include "tests/pdf/support.h"

using namespace std::literals;
using namespace test;

namespace
{

// Unlike Parse, it returns a syntax error as text instead of ending the test.
std::string ParseAndPrint(std::string_view syntax)
{
    PdfStreamCursor input(MakeStream(AsBytes(syntax)));
    Owned<CPdfObject> object;
    const ResultCode result = CPdfLexer(input).ReadObject(object);
    return Failed(result) ? Hex(result) : Print(object.get());
}

} // namespace

TEST_CASE("syntax is read tolerantly and written in one form, wherever the lexer's buffer ends")
{
    // In a name, a missing hexadecimal digit counts as 0, so #2 is the byte 0x20, and the
    // character found in its place stays: #G gives #00G. Octal escapes take up to three digits and
    // keep the low byte, so \1011 is A1 and \777 is 0xFF. An odd last digit in <7> makes 0x70, a
    // p. The end of the data closes open arrays, and a key without a value is dropped.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"[/A#20B/A#2/A#/A#G/a##41/]", "[/A#20B /A#20 /A#00 /A#00G /a#00#2341 /]"},
        {"(a(b)c\\)%\\q\\\\\t\\f)", "(a\\(b\\)c\\)%q\\\\\\t\f)"},
        {"(a\r\nb\rc\n\nd\\\r\ne\\\nf)", "(a\\nb\\nc\\n\\ndef)"},
        {"(\\1011\\777\\61\r\n\\8)", "(A1\xFF"
                                     "1\\n8)"},
        {"[<48 65 6c6C6F><7><>]", "[(Hello) (p) ()]"},
        {"[-0.5 .5 1.5.3 1.5-3 --5 + +7]", "[-0.5 0.5 1.5 0.3 1.5 0 0 7]"},
        {"[3.0000004 -0.0000005 100.0 -2.5]", "[3.000001 -0 100 -2.5]"},
        {"[4294967301 -9223372036854775808 100000000000000000000]",
         "[4294967301 -9223372036854775808 100000000000000000000]"},
        {"[true%comment ]\rfalse null]", "[true false null]"},
        {"<</A 1/B>>", "<< /A 1 >>"},
        {"<</A<<>>]", "<< /A << >> >>"},
        {"[1 [2 3", "[1 [2 3]]"},
        {"[1 R]", "[1]"},
        {"<<1 2>>", "821427AB"},
        {"[1 endobj]", "821427AB"},
        {"[1 > 2]", "821427AB"},
        {"]", "821427AB"},
        {">>", "821427AB"},
        {"", "821427AB"},
    };
    for (const auto& [syntax, printed] : cases)
    {
        // The padding puts the 256-byte boundary behind the first split characters: with split 3,
        // 253 spaces precede the syntax. No case may be longer than 256 bytes, or the subtraction
        // would wrap.
        for (size_t split = 0; split <= syntax.size(); ++split)
            CHECK(ParseAndPrint(std::string(256 - split, ' ') + std::string(syntax)) == std::string(printed));
    }
}

TEST_CASE("integers widen a little before they must")
{
    CHECK(Parse("2147483639")->GetType() == PdfObjectKind::Integer);
    // This would still fit 32 bits, which reach to 2147483647, yet it already gets the wider kind,
    // here named Reference.
    CHECK(Parse("2147483640")->GetType() == PdfObjectKind::Reference);
    CHECK(Parse("-2147483648")->GetInt64() == INT32_MIN);
}

TEST_CASE("nesting is limited")
{
    const uint32_t deepest = CPdfLexer::kDeepestNesting;
    // The end of the data closes each bracket, so the deepest allowed nesting prints in balanced
    // form.
    CHECK(ParseAndPrint(std::string(deepest, '[')) == std::string(deepest, '[') + std::string(deepest, ']'));
    CHECK(ParseAndPrint(std::string(100'000, '[')) == "821427AB");
}

TEST_CASE("only the end of the data is a warning")
{
    // Its 302 bytes go past the 256 that the second stream is given, so that one fails before the
    // 1 is reached.
    const std::string syntax = "[" + std::string(300, ' ') + "1";
    PdfStreamCursor whole(MakeStream(AsBytes(syntax)));
    CHECK(CPdfLexer(whole).ParseObject() == kPdfEndOfDataWarning);

    CPdfDocument document;
    PdfStreamCursor failing(MakeOwned<FailingStream>(256, AsBytes(syntax)));
    CHECK(Failed(CPdfLexer(failing, &document).ParseObject()));
    CHECK(document.ErrorFlags() == PdfErrorFlags::ReadError);
}

TEST_CASE("keywords end at delimiters, and inline image data starts one byte behind its keyword")
{
    PdfStreamCursor input(MakeStream(AsBytes("abc{def ID\r\nx")));
    CPdfLexer lexer(input);
    CHECK_OK(lexer.ExpectKeyword("abc", kPdfInvalidArgument));
    CHECK_OK(lexer.ExpectKeyword("{def", kPdfInvalidArgument));
    CHECK_OK(lexer.ParseObject());
    CHECK(lexer.Type() == PdfTokenType::InlineImageData);
    // The D of ID is at 9 and the carriage return at 10. Just that one byte is skipped, and the
    // line feed at 11 already belongs to the data.
    CHECK(lexer.GetPosition() == 11);
}

TEST_CASE("the serializer's line ends, hexadecimal strings and refusals")
{
    const auto dictionary = ParseDictionary("<</S <00ff>/A [1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17]>>");
    // Parsing does not keep the notation, so the flag is set by hand.
    dictionary->Get("S")->AsString()->flags = PdfStringFlags::Hexadecimal;
    const auto output = MakeStream();
    CHECK_OK(CPdfSerializer(*output).Serialize(dictionary.get()));
    CHECK(std::string(AsText(output->Bytes())) == "<<\n/A [1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n17]\n/S <00FF>\n>>");

    CHECK(Print(MakeOwned<CPdfReal>(CPdfObject::kNoReal).get()) == "82142718");
    // The number is written out without an exponent: 309 digits and the sign.
    CHECK(Print(MakeOwned<CPdfReal>(-1.7e308).get()).size() == 310);
    // Parse has no document to resolve the reference, and the serializer refuses the token that is
    // left.
    CHECK(Print(Parse("[1 0 R]").get()) == "82140011");
    CHECK(Print(nullptr) == "82140011");
}
