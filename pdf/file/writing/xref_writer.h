// Writes the cross-reference data and the trailer of a saved file, in either form.
#pragma once

#include "pdf/file/object_table.h"
#include "pdf/file/writing/packed_data.h"
#include "pdf/objects/serializer.h"

// The numbers of `section` run from 0 without a gap.
ResultCode WriteXrefTable(CPdfSerializer& serializer, PdfCrossRefSection& section);

// Adds the stream's own entry to `section`.
ResultCode WriteXrefStream(CPdfSerializer& serializer, PdfCrossRefSection& section, PdfPackedData& packed);

// Writes `dictionary` with its "Length", and then that many bytes from the start of `data` between their keywords.
ResultCode PdfWriteStream(CPdfSerializer& serializer, CPdfDictionary& dictionary, CStream& data, int64_t length);
