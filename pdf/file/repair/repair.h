// Mends a document from the file itself when its cross-reference data is missing or wrong.
#pragma once

#include "pdf/file/document_state.h"

// Corrects the offsets of the newest section when that lists all that the file holds; else builds a new table.
ResultCode Repair(PdfDocumentState& state);

// The last step of reading: enters the members of the object streams that a rebuild has found, and settles the
// trailers. For an encrypted document it is up to whoever supplies the security handler.
ResultCode ExpandObjectStreamsAndFinish(PdfDocumentState& state);
