// The steps by which a document is read from its source, in their order.
#pragma once

#include "pdf/file/document_state.h"

// For an empty document whose source is set. Damage that can be mended is no failure: it shows in the error flags.
ResultCode PdfReadFile(PdfDocumentState& state, bool fullLoad);
