// Reads a file's chain of cross-reference sections, from its last "startxref" back through every revision.
#pragma once

#include "pdf/file/document_state.h"

// Keeps what it can read and records what is wrong in the error flags; a failure in an older section is only a
// warning. References in the trailers are still tokens afterwards.
ResultCode ReadCrossReference(PdfDocumentState& state);
