// Makes the trailers of a chain of sections usable once all of its entries are known.
#pragma once

#include "pdf/file/document_state.h"

// Turns the trailers' reference tokens into proxies, completes the newest trailer from the older ones and notes
// whether the file is encrypted. Unless this is the `final` time, a token that leads nowhere stays.
ResultCode FinishSections(PdfDocumentState& state, bool final);

// Gives their roles to the cross-reference streams, the encryption dictionary, the catalog and its metadata. A catalog
// that is not modified is unloaded.
void TagSpecialObjects(PdfDocumentState& state);
