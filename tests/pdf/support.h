// Lets the tests of the PDF library speak in PDF syntax.
#pragma once

#include "pdf/file/document.h"
#include "pdf/file/writing/writer.h"
#include "pdf/objects/stream.h"
#include "tests/support/allocations.h"
#include "tests/support/streams.h"

namespace test
{

// References stay tokens.
Owned<CPdfObject> Parse(std::string_view syntax);
Owned<CPdfDictionary> ParseDictionary(std::string_view syntax);

// With spaces for the serializer's line ends.
std::string Print(const CPdfObject* object);

// The object of that number, or the code of the failure to load it.
std::string PrintObject(CPdfDocument& document, uint32_t number);

std::string Hex(ResultCode code);
uint32_t FlagsOf(const CPdfDocument& document);
std::string Replace(std::string text, std::string_view from, std::string_view to);

// A file with a table, whose objects have these bodies and the numbers from 1 on. The first is the catalog.
std::string MakeFile(const std::vector<std::string>& bodies, std::string_view moreTrailer = "");
std::string StreamBody(std::string_view entries, std::string_view data);

ResultCode ReadFile(CPdfDocument& document, std::string_view file, PdfReadMode mode = PdfReadMode::FullLoad);
std::string SaveFile(CPdfDocument& document, CPdfWriter writer, ResultCode expected = kOk);

inline constexpr CPdfWriter kTableWriter{.version = 5};
inline constexpr CPdfWriter kStreamWriter{.version = 5, .useObjectStreams = true, .useXrefStream = true};

// A new indirect stream that has its own data.
Owned<CPdfObjectProxy> AddStream(CPdfDocument& document, std::string_view dictionary, std::string_view data);

// The data, read in pieces of that size. A failure other than its end is appended, as "!82140017".
std::string ReadData(const CPdfObject& stream, uint32_t pieceSize = 100'000, int32_t levels = CPdfStream::kAllFilters);

} // namespace test
