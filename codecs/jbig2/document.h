// Everything of one JBIG2 file: its segments, its pages and the standard tables that they share.
//
// Lists below the codec's handle are standard containers, so most of this namespace may throw std::bad_alloc.
#pragma once

#include "codecs/jbig2/coding/huffman_table.h"
#include "codecs/jbig2/page.h"

#include <map>

namespace jbig2
{

template <typename Value>
using NumberMap = std::map<uint32_t, Value, std::less<>, MemAllocator<std::pair<const uint32_t, Value>>>;

class CJbig2Document : public CMemObject
{
public:
    explicit CJbig2Document(CJbig2Document* globals = nullptr) : m_globals(globals) {}

    // Appends a segment of the class that its type asks for.
    CJbig2Segment& CreateSegment(SegmentHeader header);

    // The same for the encoder: numbers the segment, from 1, and attaches it to its page.
    template <typename Segment = CJbig2Segment>
    Segment& AddSegment(SegmentType type, uint32_t page, Vector<uint32_t> referred = {})
    {
        const auto number = static_cast<uint32_t>(m_segments.size() + 1);
        CJbig2Segment& segment = CreateSegment({number, type, std::move(referred), page});
        AttachNewSegments();
        return static_cast<Segment&>(segment);
    }

    std::span<const Owned<CJbig2Segment>> Segments() const { return m_segments; }

    // The first segment with that number, here or else among the globals.
    CJbig2Segment* FindSegment(uint32_t number) const;

    // Gives each segment to its page, and each page its size.
    ResultCode AttachSegments();

    // Before the segments are attached, every page-information segment stands for a page.
    uint32_t CountPages();

    NumberMap<CJbig2Page>& Pages() { return m_pages; }
    CJbig2Page* FindPage(uint32_t number);
    void AddPageBitmap(CJbig2Bitmap bitmap);

    const CJbig2HuffmanTable& GetStandardTable(StandardTable which);

private:
    void AttachNewSegments();

    CJbig2Document* m_globals;
    Vector<Owned<CJbig2Segment>> m_segments; // in the order of the file
    NumberMap<CJbig2Segment*> m_segmentsByNumber;
    size_t m_attachedCount = 0;
    NumberMap<CJbig2Page> m_pages;
    std::array<CJbig2HuffmanTable, kStandardTableCount> m_standardTables;
};

} // namespace jbig2
