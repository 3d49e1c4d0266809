// Reads a cross-reference stream (ISO 32000-1, 7.5.8).
#pragma once

#include "pdf/file/document_state.h"
#include "pdf/file/syntax/lexer.h"

// The lexer stands behind the stream's object number. Appends the entries to `section` and makes the stream's
// dictionary its trailer. kPdfXrefNotFound when the object is no stream.
ResultCode ReadXrefStream(PdfDocumentState& state, CPdfLexer& lexer, PdfCrossRefSection& section);
