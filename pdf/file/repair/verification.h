// The checks of a full load. They set the error flags early enough for the file to be repaired before it is used.
#pragma once

#include "pdf/file/document_state.h"
#include "pdf/file/syntax/lexer.h"

// Whether "n g obj" stands where the entry says: kPdfInvalidObjectNumber for anything else, kPdfEndOfData for nothing.
ResultCode PdfObjectHeaderCheck(CPdfLexer& lexer, const PdfCrossRefEntry& entry);

// For a plain document: loads "Info", the catalog and the page tree.
ResultCode WalkPageTree(PdfDocumentState& state);

// For an encrypted one, whose objects cannot be loaded yet: checks the header of each.
ResultCode VerifyObjectOffsets(PdfDocumentState& state);
