/*
 * Builds custom Huffman tables from segment data, and gives a reader the standard or custom tables
 * that a segment's flags select. DecodeData turns the coded lines into m_table, which SelectTables
 * later passes on by way of Table().
 */
#include "codecs/jbig2/segments/tables_segment.h"

#include "codecs/jbig2/document.h"

namespace jbig2
{
namespace
{

constexpr BitField kHasOutOfBand{0};
constexpr BitField kPrefixBitsLessOne{1, 3};
constexpr BitField kRangeBitsLessOne{4, 3};

} // namespace

// T.88 B.2.
ResultCode CJbig2TablesSegment::DecodeData(CJbig2Page&, ByteReader& in)
{
    const uint32_t flags = in.Byte();
    // 64 bits leave room for low - 1 and for a range that ends beyond the 32-bit values.
    const int64_t low = in.Be<int32_t>();
    const int64_t high = in.Be<int32_t>();
    RETURN_IF_FAILED(in.Status());

    BitReader bits(in.Rest());
    const auto readLength = [&](BitField size) { return static_cast<uint8_t>(bits.Read(size.Of(flags) + 1)); };
    Vector<Jbig2HuffmanLine> lines;
    // Each line covers 2^rangeLength values. From low 0 to high 20, range lengths 4 and 2 give
    // lines that start at 0 and 16, and the loop ends at 20.
    for (int64_t next = low; next < high; next += int64_t{1} << lines.back().rangeLength)
    {
        lines.push_back({readLength(kPrefixBitsLessOne), readLength(kRangeBitsLessOne), next});
        // The range length can have up to 8 bits, so it is checked before the loop shifts by it.
        // The overrun check ends a loop whose ranges never reach high.
        if (bits.Overrun() || lines.back().rangeLength > CJbig2HuffmanTable::kMaxBits)
            return kJbig2Failed;
    }
    lines.push_back(LowerRange(readLength(kPrefixBitsLessOne), low - 1));
    lines.push_back(UpperRange(readLength(kPrefixBitsLessOne), high));
    if (kHasOutOfBand.Of(flags))
        lines.push_back(OutOfBandLine(readLength(kPrefixBitsLessOne)));
    return m_table.Build(lines);
}

ResultCode SelectTables(const CJbig2Segment& user, std::span<const TableSelector> selectors, uint32_t flags,
                        CHuffmanReader& reader)
{
    const auto customTables = user.Referred<CJbig2TablesSegment>();
    auto nextCustom = customTables.begin();
    for (const TableSelector& selector : selectors)
    {
        const uint32_t choice = selector.bits.Of(flags);
        const StandardTable standard{ToUnderlying(selector.first) + choice};
        // Custom tables are used up in the order of the selectors, so the first selector with all
        // bits set gets the first referred-to table, and running out of them is a failure.
        if (standard <= selector.last)
            reader.SetTable(selector.field, user.Owner().GetStandardTable(standard));
        else if (choice == selector.bits.Of(UINT32_MAX) && nextCustom != customTables.end())
            reader.SetTable(selector.field, (*nextCustom++)->Table());
        else
            return kJbig2Failed;
    }
    return kOk;
}

} // namespace jbig2
