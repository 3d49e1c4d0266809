// Finds out where a stream's data ends, since its "Length" cannot be trusted.
#pragma once

#include "pdf/file/document_state.h"
#include "pdf/file/syntax/lexer.h"

#include <optional>

// The value of a "Length" entry, unless it is missing, no integer or negative.
std::optional<int64_t> PdfStreamLength(const CPdfObject* length);

// Reads the "endstream" behind the data; kPdfInvalidObjectStructure when it is not there.
ResultCode PdfExpectEndOfStream(CPdfLexer& lexer, int64_t start, int64_t length, int64_t fileSize);

// The distance from `start` to the first "endstream endobj", so with the line end before it. Without one, the data
// reaches to the next object or the end of the file.
ResultCode MeasureStreamLength(PdfDocumentState& state, CPdfLexer& lexer, const PdfCrossRefSection& section,
                               int64_t start, int64_t& length);
