// Reads a classic cross-reference table (ISO 32000-1, 7.5.4) token by token, whatever the layout of its lines.
#pragma once

#include "pdf/file/document_state.h"
#include "pdf/file/syntax/lexer.h"

// The lexer stands behind "xref". Appends the entries to `section` and gives it its trailer; fails when there is none.
ResultCode ReadXrefTable(PdfDocumentState& state, CPdfLexer& lexer, PdfCrossRefSection& section);
