// Loads an indirect object from the place that its entry names.
#pragma once

#include "pdf/file/document_state.h"

// The caller is in the document's critical section. Every failure shows in the error flags, and a damaged object is
// not tried again.
ResultCode PdfLoadObject(PdfDocumentState& state, PdfObjectHolder& holder);
