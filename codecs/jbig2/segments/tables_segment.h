// The segment that carries a custom Huffman table (T.88 7.4.13), and how other segments choose among tables.
#pragma once

#include "codecs/jbig2/coding/value_reader.h"
#include "codecs/jbig2/segments/segment.h"

namespace jbig2
{

class CJbig2TablesSegment final : public CJbig2Segment
{
public:
    using CJbig2Segment::CJbig2Segment;

    const CJbig2HuffmanTable& Table() const { return m_table; }

private:
    bool UsesReferredSegments() const override { return true; }
    ResultCode DecodeData(CJbig2Page& page, ByteReader& in) override;

    CJbig2HuffmanTable m_table;
};

// A selector in a segment's flags counts through the standard tables from `first` to `last`. With all its bits set it
// takes the next custom table; other values are reserved.
struct TableSelector
{
    Field field;
    BitField bits;
    StandardTable first;
    StandardTable last;
};

// Gives `reader` the tables that `flags` selects. The segments that `user` refers to have been decoded.
ResultCode SelectTables(const CJbig2Segment& user, std::span<const TableSelector> selectors, uint32_t flags,
                        CHuffmanReader& reader);

} // namespace jbig2
