// Reads object streams (ISO 32000-1, 7.5.7).
#pragma once

#include "pdf/file/document_state.h"

// Loads the compressed object of `entry`, and with it every other of the same stream that is not loaded.
ResultCode LoadFromObjectStream(PdfDocumentState& state, PdfCrossRefEntry& entry);

// The numbers of the objects in an object stream, in their order; after a failure, those that could be read.
ResultCode ListObjectStream(PdfDocumentState& state, PdfCrossRefEntry& container, CArray<uint32_t>& numbers);
