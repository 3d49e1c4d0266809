/*
 * Checks the PDF object types on small values: conversion and equality, text encodings, dictionary
 * and array edits, and clones. Objects are mostly parsed from PDF syntax, changed through their
 * methods and printed again, so that one string shows both content and order. An object holder
 * owns an indirect object and records whether it was modified, and a proxy reads through it. Two
 * cases make allocations fail to see that an object is then left whole or not made at all.
 */
#include "foundation/result_registry.h"
#include "tests/pdf/support.h"

using namespace std::literals;
using namespace test;

TEST_CASE("numbers answer by their kind, and equal only their own kind")
{
    // GetInt cuts the fraction off towards zero, while GetInt64 gives its "no value" answer for
    // 2.9 instead of cutting.
    CHECK(CPdfReal(-2.9).GetInt() == -2);
    CHECK(CPdfReal(2.9).GetInt64() == CPdfObject::kNoInt64);
    // As a real, a reference holds the generation above the low 32 bits: 1 * 4294967296 + 5 =
    // 4294967301. As an int it gives the object number alone.
    CHECK(CPdfReference(5, 1).GetReal() == 4294967301.0);
    CHECK(CPdfReference(5, 1).GetInt() == 5);
    CHECK_FALSE(Parse("5")->IsEqual(Parse("5.0").get()));
    const CPdfReal notANumber(CPdfObject::kNoReal);
    // kNoReal behaves as a NaN does and is unequal even to itself, so the same object on both
    // sides still compares as different.
    CHECK_FALSE(notANumber.IsEqual(&notANumber));
    CHECK(Parse("<</A [1 (x)]/Bb null>>")->IsEqual(Parse("<</Bb null/A [1 (x)]>>").get()));
    CHECK_FALSE(Parse("<</A [1 (x)]>>")->IsEqual(Parse("<</A [1 /x]>>").get()));
}

TEST_CASE("a proxy without a document answers nothing, but knows its identity")
{
    PdfObjectHolder holder;
    CPdfObjectProxy proxy(holder);
    CHECK(proxy.GetType() == PdfObjectKind::Unloadable);
    CHECK(proxy.AsDictionary() == nullptr);
    // With nothing loaded there is no content to compare, so a clone equals the proxy because both
    // stand for the same holder.
    CHECK(proxy.IsEqual(proxy.Clone().get()));
    CHECK(Print(&proxy) == "null");
    // The proxy keeps looking at its holder, so an object adopted later shows through without a
    // new proxy.
    holder.Adopt(Parse("7"));
    CHECK(proxy.GetInt() == 7);
    CHECK_FALSE(proxy.IsEqual(holder.object.get()));
}

TEST_CASE("text is stored in the shortest form that brings it back")
{
    // Text that fits PDFDocEncoding takes one byte per character, as the euro sign with A0. Other
    // text becomes UTF-8 with a mark in a name and big-endian UTF-16 with a mark in a string. Text
    // whose single bytes would look like one of the marks, such as FE FF, needs the longer form
    // too. The sv suffix keeps zero bytes that would otherwise end the literal.
    const struct
    {
        std::wstring_view text;
        std::string_view asName;
        std::string_view asString;
    } cases[] = {
        {L"", "", ""},
        {L"Hi\x20AC\0"sv, "Hi\xA0\0"sv, "Hi\xA0\0"sv},
        {L"\x4E2D", "\xEF\xBB\xBF\xE4\xB8\xAD", "\xFE\xFF\x4E\x2D"},
        {L"\xAD", "\xEF\xBB\xBF\xC2\xAD", "\xFE\xFF\x00\xAD"sv},
        {L"\xFE\xFF", "\xEF\xBB\xBF\xC3\xBE\xC3\xBF", "\xFE\xFF\x00\xFE\x00\xFF"sv},
        {L"\xFF\xFE", "\xEF\xBB\xBF\xC3\xBF\xC3\xBE", "\xFE\xFF\x00\xFF\x00\xFE"sv},
        {L"\xEF\xBB\xBF", "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF", "\xFE\xFF\x00\xEF\x00\xBB\x00\xBF"sv},
    };
    for (const auto& [text, asName, asString] : cases)
    {
        CPdfName name;
        CPdfString string;
        CHECK_OK(name.SetText(text));
        // Going from name to string and back must switch between the two Unicode forms, not copy
        // the bytes.
        CHECK_OK(string.SetFromName(&name));
        CHECK(string.Equals(asString));
        CHECK_OK(name.SetFromString(&string));
        CHECK(name.Equals(asName));
        for (const ByteSpan bytes : {name.Bytes(), string.Bytes()})
        {
            // The buffer starts with old text, so decoding that appended or left a remainder would
            // show.
            CStrBufW decoded(L"old");
            CHECK(PdfText_Decode(bytes, decoded) == std::ssize(text));
            CHECK(decoded.View() == text);
        }
    }
}

TEST_CASE("decoding follows the byte-order mark, or else the encoding")
{
    // A mark outranks the given encoding: FF FE selects little-endian UTF-16 despite Symbol, and
    // the odd last byte 42 is dropped. Without a mark, a byte that the encoding does not define
    // becomes U+0000 in Standard and PdfDoc, but 7F and 9D become bullets in WinAnsi.
    const struct
    {
        std::string_view bytes;
        PdfEncoding encoding;
        std::wstring_view text;
    } cases[] = {
        {"\xFF\xFE\x41\x00\x42"sv, PdfEncoding::Symbol, L"A"},
        {"\xFE\xFF\x00"sv, PdfEncoding::PdfDoc, L""},
        {"'\xAE\x80", PdfEncoding::Standard, L"\x2019\xFB01\0"sv},
        {"\x80\xDB", PdfEncoding::MacRoman, L"\xC4\xA4"},
        {"\x80\x7F\x9D\xA0\xAD", PdfEncoding::WinAnsi, L"\x20AC\x2022\x2022 -"},
        {"\x80\x17\x18\xAD", PdfEncoding::PdfDoc, L"\x2022\x17\x2D8\0"sv},
        {"a0", PdfEncoding::MacExpert, L"\xF761\xF730"},
        {"a\xA5", PdfEncoding::Symbol, L"\x3B1\x221E"},
        {"abc", PdfEncoding::SystemAnsi, L"abc"},
    };
    for (const auto& [bytes, encoding, text] : cases)
    {
        CStrBufW decoded;
        CHECK(PdfText_Decode(AsBytes(bytes), decoded, encoding) >= 0);
        CHECK(decoded.View() == text);
    }
}

TEST_CASE("appending keeps the bytes terminated, also from the string's own buffer and out of memory")
{
    const auto string = CPdfString::Make(AsBytes("abc"));
    // The source lies in the buffer that has to grow, so it must survive a move of that buffer.
    CHECK_OK(string->Append(string->Bytes()));
    CHECK_OK(string->Append(AsBytes("d")));
    const FailingAllocation failing(0);
    CHECK(string->Append(AsBytes(std::string(100, 'x'))) == kPdfOutOfMemory);
    // Reading through the bare pointer stops at the terminator, which proves that the failed
    // append changed neither the bytes nor their end.
    CHECK(std::string(string->View().data()) == "abcabcd");
}

TEST_CASE("keys are ordered by length first, and a missing one tells where it belongs")
{
    // The empty key comes first, then /B and /#FF with one byte each, and /Filter last. The second
    // /B replaces the first.
    CHECK(Print(Parse("<</Filter 1/Type 2/AA 3/B 4/B 5/#FF 6/ 7>>").get()) ==
          "<< / 7 /B 5 /#FF 6 /AA 3 /Type 2 /Filter 1 >>");
    PdfKeyArray<int> keys;
    int value = 0;
    CHECK(PdfDict_Find(keys, "x") == -1);
    // A missing key is answered as the complement of its place, so -1 means place 0, and SetAt
    // takes that answer directly. The order becomes B, D, AA, and C would go to place 1, hence ~1.
    for (const char* key : {"AA", "B", "D"})
        CHECK(PdfKeyArray_SetAt(keys, key, &value, PdfDict_Find(keys, key)));
    CHECK(PdfDict_Find(keys, "C") == ~1);
    PdfKeyArray_RemoveAt(keys, 0);
    CHECK(PdfDict_Find(keys, "AA") == 1);
}

TEST_CASE("array edits stay in bounds, and a change deep inside marks the indirect object")
{
    PdfObjectHolder holder;
    holder.Adopt(Parse("<</A [[1 2]]>>"));
    CPdfArray& array = *holder.object->AsDictionary()->GetArray("A")->GetAt(0)->AsArray();
    // With two elements, index 2 is the end, where Insert may add but SetAt has nothing to
    // replace. Refused edits must not mark the holder as modified.
    CHECK(array.Insert(3, Parse("9")) == kPdfInvalidArgument);
    CHECK(array.SetAt(2, Parse("9")) == kPdfInvalidArgument);
    CHECK_FALSE(holder.modified);
    CHECK_OK(array.Insert(2, Parse("3")));
    CHECK(holder.modified);
    // From [1 2 3], clones of the array itself at 1 give [1 1 2 3 2 3]; the moved names go in
    // front and the last 3 is removed.
    CHECK_OK(array.InsertClones(array, 1));
    CHECK_OK(array.MoveFrom(*Parse("[/a /b]")->AsArray(), 0));
    array.RemoveAt(CPdfArray::kEnd);
    CHECK(Print(&array) == "[/a /b 1 1 2 3 2]");
    CHECK(array.GetAt(0)->Owner() == &holder);
}

TEST_CASE("an array hands its leading pairs to a dictionary, the last of equal keys winning, and keeps the rest")
{
    const Owned<CPdfObject> array = Parse("[/B 1 /A 2 /B 3 4 /C 5]");
    CPdfDictionary dictionary;
    // Pairs are taken until a key is not a name. The 4 stops it with an error, yet the pairs
    // before it have already moved over.
    CHECK(array->AsArray()->ToDictionary(dictionary) == kPdfInvalidObjectStructure);
    CHECK(Print(&dictionary) == "<< /A 2 /B 3 >>");
    CHECK(Print(array.get()) == "[4 /C 5]");
}

TEST_CASE("a clone is complete or missing, apart from a stream that is held directly")
{
    const auto dictionary = ParseDictionary("<</A [1 (two) <</B /c>>]/D 2.5>>");
    // This copy is taken before the stream is added, because a clone leaves out a stream that is
    // held directly.
    const auto expected = dictionary->Clone();
    REQUIRE_OK(dictionary->Set("S", MakeOwned<CPdfStream>(MakeOwned<CPdfDictionary>(), 0, 0)));
    ForEachFailingAllocation([&] {
        const auto clone = dictionary->Clone();
        CHECK((clone ? clone->IsEqual(expected.get()) : FailingAllocation::HasFailed()));
    });
}

TEST_CASE("the facility's own text replaces the common one")
{
    char text[64];
    GetResultText(kPdfStreamCorrupted, ResultTextPart::Message, text, sizeof(text));
    CHECK(std::string(text) == "Stream corrupted");
}
