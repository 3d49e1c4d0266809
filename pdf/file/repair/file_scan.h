// Searches a whole file for object headers and trailers, without relying on its structure.
#pragma once

#include "foundation/memory/array.h"
#include "pdf/file/syntax/input_cursors.h"

struct PdfScanItem
{
    int64_t offset; // of the object's number, or of the keyword "trailer"
    uint32_t number;
    uint16_t generation;
    bool isTrailer;
};

// In file order.
ResultCode ScanFile(PdfInputCursor& input, CArray<PdfScanItem>& items);
