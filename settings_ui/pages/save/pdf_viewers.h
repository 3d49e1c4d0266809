// The PDF viewers that are installed for the current user.
#pragma once

#include "foundation/memory/owned_array.h"
#include "foundation/text/str_buf.h"

struct PdfViewer : CMemObject
{
    CStrBufW name;
    CStrBufW path; // of its executable
};

using PdfViewerList = COwnedArray<PdfViewer>;

// Our own comes first.
PdfViewerList FindPdfViewers();
