/*
 * Decoding reads the header, gathers the symbols of the referred dictionaries and draws the
 * instances into the region's bitmap. Arithmetic and Huffman data differ in the reader that
 * supplies the values, and share the rest of the path. Encoding goes the other way for what
 * SetContent stored, in one fixed form: arithmetic coding, no refinement, strips one row high.
 * Both directions use the same bit fields for the flags.
 */
#include "codecs/jbig2/segments/text_region.h"

#include "codecs/jbig2/page.h"
#include "codecs/jbig2/segments/symbol_dictionary.h"
#include "codecs/jbig2/segments/tables_segment.h"

namespace jbig2
{
namespace
{

using enum StandardTable;

// Lowest bit first, then the width where it is more than one bit.
constexpr BitField kHuffman{0};
constexpr BitField kRefined{1};
constexpr BitField kLogStripSize{2, 2};
constexpr BitField kCorner{4, 2};
constexpr BitField kTransposed{6};
constexpr BitField kOperator{7, 2};
constexpr BitField kDefaultPixel{9};
constexpr BitField kSpacing{10, 5}; // in two's complement
constexpr BitField kRefinementTemplate{15};

// The bits are those of the Huffman flags. The two tables bound a run that the selector counts
// through: for DeltaS, 0, 1 and 2 mean B8, B9 and B10.
constexpr TableSelector kSelectors[] = {
    {Field::FirstS, {0, 2}, B6, B7},          {Field::DeltaS, {2, 2}, B8, B10},
    {Field::StripDelta, {4, 2}, B11, B13},    {Field::RefinedWidth, {6, 2}, B14, B15},
    {Field::RefinedHeight, {8, 2}, B14, B15}, {Field::RefinedX, {10, 2}, B14, B15},
    {Field::RefinedY, {12, 2}, B14, B15},     {Field::RefinementSize, {14}, B1, B1},
};

struct TextHeader
{
    bool huffman = false;
    bool black = false;
    uint32_t tableFlags = 0;
    TextLayout layout;
    CJbig2RefineParams refinement;
};

// The fields are read in stream order, and the flags decide which of the optional ones are there.
// Nothing is checked here, so the caller has to look at the reader's status before it uses the
// header.
TextHeader ReadTextHeader(ByteReader& in)
{
    constexpr int32_t kSpacingSign = 1 << (kSpacing.width - 1);
    const uint32_t flags = in.Be<uint16_t>();
    TextHeader header;
    header.huffman = kHuffman.Of(flags);
    header.black = kDefaultPixel.Of(flags);
    header.layout.refined = kRefined.Of(flags);
    header.layout.logStripSize = kLogStripSize.Of(flags);
    header.layout.corner = Corner{kCorner.Of(flags)};
    header.layout.transposed = kTransposed.Of(flags);
    header.layout.op = Operator{kOperator.Of(flags)};
    // Extends the sign of the five bits: 31 becomes 15 - 16 = -1, 16 becomes 0 - 16 = -16, and 15
    // becomes 31 - 16 = 15.
    header.layout.spacing = (static_cast<int32_t>(kSpacing.Of(flags)) ^ kSpacingSign) - kSpacingSign;
    header.refinement.templateNumber = kRefinementTemplate.Of(flags);
    if (header.huffman)
        header.tableFlags = in.Be<uint16_t>();
    if (header.layout.refined)
        ReadAtPixels(in, header.refinement.AtPixels());
    header.layout.instanceCount = in.Be<uint32_t>();
    return header;
}

// Neighbours in the list that start in the same row share a strip.
ResultCode EncodeInstances(std::span<const SymbolInstance> instances, const SymbolList& symbols, CMqEncoder& encoder)
{
    CJbig2IntCoder stripDeltas;
    CJbig2IntCoder firstPositions;
    CJbig2IntCoder gaps;
    CJbig2IdCoder ids(CodeLengthFor(symbols.size()));

    // A decoder negates the first value to get its starting row, then adds the first strip's
    // delta. With the first instance in row 5, 5 is coded, stripT is -5, and the delta of 10 leads
    // back to 5.
    int64_t stripT = instances.empty() ? 0 : -int64_t{instances.front().y};
    int64_t firstS = 0;
    stripDeltas.Encode(encoder, -stripT);
    for (auto next = instances.begin(); next != instances.end();)
    {
        stripDeltas.Encode(encoder, next->y - stripT);
        // Relative to the start of the previous strip, not to its end: strips that start at 10 and
        // 4 are coded as 10 and -6.
        firstPositions.Encode(encoder, next->x - firstS);
        stripT = next->y;
        firstS = next->x;
        for (bool stripGoesOn = true; stripGoesOn;)
        {
            // By now the header and perhaps some values have been written, so the data is of no
            // use after this failure.
            if (next->symbol >= symbols.size())
                return kJbig2Failed;
            ids.Encode(encoder, next->symbol);
            // Taken before the iterator moves on, because the gap counts from the last column of
            // the symbol just placed. At x = 10 and 8 wide it ends in column 17, so a symbol at 20
            // has a gap of 3, and one that touches it has 1.
            const int64_t lastColumn = int64_t{next->x} + symbols[next->symbol]->Width() - 1;
            stripGoesOn = ++next != instances.end() && next->y == stripT;
            // The out-of-band value takes the place of a gap and ends the strip.
            gaps.Encode(encoder, stripGoesOn ? CodedValue(next->x - lastColumn) : kOutOfBand);
        }
    }
    return encoder.Flush();
}

} // namespace

// The order of the instances is kept. Those of one row should be neighbours, or the row is split
// over several strips.
void CJbig2TextRegion::SetContent(Size size, Vector<SymbolInstance> instances, bool inverted)
{
    m_size = size;
    m_instances = std::move(instances);
    m_inverted = inverted;
}

ResultCode CJbig2TextRegion::DecodeRegion(CJbig2Page& page, ByteReader& in)
{
    const TextHeader header = ReadTextHeader(in);
    if (Failed(in.Status()) || Referred<CJbig2SymbolDictionary>().empty())
        return kJbig2Failed;
    SymbolList symbols;
    RETURN_IF_FAILED(CollectSymbols(*this, page.Budget(), symbols));

    // Runs after everything that precedes the instances has been read, as the reader must stand at
    // the first of them. The contexts stay empty without refinement.
    const auto decodeFrom = [&](CValueReader& values) -> ResultCode {
        ContextArray contexts = header.layout.refined ? header.refinement.MakeContexts() : ContextArray();
        RETURN_IF_FAILED(CreateBitmap(page, header.black));
        CInstanceDecoder instances{values, symbols, header.refinement, contexts, page.Budget()};
        return instances.DecodeInstances(header.layout, m_bitmap);
    };
    if (!header.huffman)
    {
        // Symbol numbers have a fixed length that follows from the symbol count. EncodeInstances
        // derives it with the same function, so both sides agree.
        CArithmeticReader values(in.Rest(), CodeLengthFor(symbols.size()));
        return decodeFrom(values);
    }
    CJbig2HuffmanTable symbolCodes;
    // The code length is 0 because Huffman data brings its own table of symbol codes, which is
    // read below from the same reader, ahead of the instances.
    CHuffmanReader values(in.Rest(), 0);
    RETURN_IF_FAILED(SelectTables(*this, kSelectors, header.tableFlags, values));
    RETURN_IF_FAILED(values.ReadSymbolIdTable(static_cast<uint32_t>(symbols.size()), symbolCodes));
    return decodeFrom(values);
}

ResultCode CJbig2TextRegion::EncodeRegion(ByteBuffer& data)
{
    const auto dictionaries = Referred<CJbig2SymbolDictionary>();
    // The instances' symbol numbers index the list of one dictionary directly.
    if (dictionaries.size() != 1)
        return kJbig2Failed;
    // On a black ground And lets the white pixels of a symbol through and leaves the rest as it
    // is. Or does the same for black pixels on white.
    const Operator op = m_inverted ? Operator::And : Operator::Or;
    ByteWriter out(data, kJbig2Failed);
    // The fields left out are 0, which EncodeInstances relies on: with a strip height of 1 no row
    // within the strip is coded, and with a spacing of 0 the gaps need no adjustment.
    out.Be<uint16_t>(static_cast<uint16_t>(kCorner.Holding(ToUnderlying(Corner::TopLeft)) |
                                           kOperator.Holding(ToUnderlying(op)) | kDefaultPixel.Holding(m_inverted)));
    out.Be<uint32_t>(static_cast<uint32_t>(m_instances.size()));
    RETURN_IF_FAILED(out.Status());
    CMqEncoder encoder(data);
    return EncodeInstances(m_instances, dictionaries.front()->Symbols(), encoder);
}

} // namespace jbig2
