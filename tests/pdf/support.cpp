/*
 * Turns PDF syntax into objects and files, and objects and files back into text, for the PDF
 * tests. Everything runs over memory streams. Failures take two routes: the helpers that build
 * input stop the test, while those that print give the result code as text, so that a test can
 * compare it like any other output.
 */
#include "tests/pdf/support.h"

#include "pdf/file/syntax/lexer.h"
#include "pdf/objects/serializer.h"

#include <cstdio>

namespace test
{

Owned<CPdfObject> Parse(std::string_view syntax)
{
    PdfStreamCursor input(MakeStream(AsBytes(syntax)));
    Owned<CPdfObject> object;
    REQUIRE_OK(CPdfLexer(input).ReadObject(object));
    return object;
}

Owned<CPdfDictionary> ParseDictionary(std::string_view syntax)
{
    // The parsed object is a temporary that goes at the end of this statement, so the caller gets
    // a clone.
    return Parse(syntax)->AsDictionary()->CloneDictionary();
}

std::string Print(const CPdfObject* object)
{
    const auto output = MakeStream();
    if (const ResultCode result = CPdfSerializer(*output).Serialize(object); Failed(result))
        return Hex(result);
    std::string text(AsText(output->Bytes()));
    // Line breaks inside strings are written as escapes, so this replaces just the serializer's
    // own.
    std::ranges::replace(text, '\n', ' ');
    return text;
}

std::string PrintObject(CPdfDocument& document, uint32_t number)
{
    PdfObjectHolder* holder = document.GetHolder(number);
    if (!holder)
        return "absent";
    if (const ResultCode result = holder->Load(); Failed(result))
        return Hex(result);
    return holder->object->AsStream() ? "stream " + ReadData(*holder->object) : Print(holder->object.get());
}

std::string Hex(ResultCode code)
{
    char text[16];
    snprintf(text, sizeof(text), "%08X", ToUInt32(code));
    return text;
}

uint32_t FlagsOf(const CPdfDocument& document)
{
    return ToUnderlying(document.ErrorFlags());
}

std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    // Without this check a misspelt pattern would leave the text unchanged and the test might pass
    // for nothing. Only the first match is replaced.
    REQUIRE_MESSAGE(text.find(from) != text.npos, std::string(from));
    return text.replace(text.find(from), from.size(), to);
}

std::string MakeFile(const std::vector<std::string>& bodies, std::string_view moreTrailer)
{
    // Counts the free entry 0 as well: two bodies give a size of 3.
    const std::string size = std::to_string(bodies.size() + 1);
    std::string file = "%PDF-1.5\n";
    std::string table = "xref\n0 " + size + "\n0 65535 f\n";
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        // The offset has to be taken before the body is appended. The first object starts at 9,
        // right behind the header line.
        table += std::to_string(file.size()) + " 0 n\n";
        file += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    return file + table + "trailer\n<</Size " + size + "/Root 1 0 R" + std::string(moreTrailer) + ">>\nstartxref\n" +
           std::to_string(file.size()) + "\n%%EOF\n";
}

std::string StreamBody(std::string_view entries, std::string_view data)
{
    return "<<" + std::string(entries) + "/Length " + std::to_string(data.size()) + ">>stream\n" + std::string(data) +
           "\nendstream";
}

ResultCode ReadFile(CPdfDocument& document, std::string_view file, PdfReadMode mode)
{
    return document.Read(MakeStream(AsBytes(file)), mode);
}

std::string SaveFile(CPdfDocument& document, CPdfWriter writer, ResultCode expected)
{
    const auto output = MakeStream();
    CHECK(writer.Save(*output, document) == expected);
    // What was written is returned after a failure too, so callers can check that it is empty.
    return std::string(AsText(output->Bytes()));
}

Owned<CPdfObjectProxy> AddStream(CPdfDocument& document, std::string_view dictionary, std::string_view data)
{
    return document.AddIndirectObject(
        MakeOwned<CPdfStream>(ParseDictionary(dictionary), 0, std::ssize(data), MakeStream(AsBytes(data))));
}

std::string ReadData(const CPdfObject& stream, uint32_t pieceSize, int32_t levels)
{
    REQUIRE(stream.AsStream());
    Owned<PdfStreamReaderHandle> handle;
    ResultCode result = stream.AsStream()->GetReader(handle, levels);
    std::string data;
    Bytes piece(pieceSize);
    // The first test skips the loop when no reader was made. The end of the data arrives as a
    // failure code, which ends the loop and is told apart from real failures below.
    for (uint32_t count = 0; Succeeded(result) && Succeeded(result = handle->Read(piece, count));)
        data += AsText({piece.data(), count});
    return result == kPdfEndOfData ? data : data + "!" + Hex(result);
}

} // namespace test
