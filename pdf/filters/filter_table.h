// From the name of a filter to its decoder.
#pragma once

#include "pdf/filters/stream_reader.h"

// Unknown for null too.
PdfFilterKind PdfFilter_KindFromName(const CPdfName* name);

// Puts the decoder of a kind on top of a chain; a kind that has none leaves the chain as it is. Parameters that are
// null or no dictionary give the defaults. After a failure `top` may be null.
ResultCode PdfFilter_PushDecoder(Owned<PdfStreamReader>& top, PdfFilterKind kind, const CPdfObject* parameters);
