// Searches a whole file for object headers and trailers, without relying on its structure.
#pragma once

#include "foundation/memory/array.h"
#include "pdf/file/syntax/input_cursors.h"

#include <optional>

struct PdfScanItem
{
    int64_t offset; // of the object's number, or of the keyword "trailer"
    uint32_t number;
    uint16_t generation;
    bool isTrailer;
};

// The scan of a document's source, made when it is first needed and kept while the source stays: the repair builds on
// it, and the loader looks in it for an object that is not where its entry says.
class PdfFileScan
{
public:
    // Scans at the first call; later calls answer what the first one did.
    ResultCode Run(PdfInputCursor& input);

    // In file order.
    std::span<const PdfScanItem> Items() const { return m_items.Span(); }

    // Of the headers of that object, the one nearest to `position`: an entry that is off is rarely off by much, and a
    // header further away is more likely another revision's. Null when there is none.
    const PdfScanItem* FindHeader(uint32_t number, uint16_t generation, int64_t position) const;

    void Free();

private:
    ResultCode Scan(PdfInputCursor& input);

    CArray<PdfScanItem> m_items;
    CArray<PdfScanItem> m_headers; // by number, generation and offset
    std::optional<ResultCode> m_result;
};
