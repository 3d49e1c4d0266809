/*
 * Decodes and encodes the symbols that text regions and other dictionaries use. Decoding reads the
 * coding parameters, gathers the symbols of the referred-to dictionaries as input, prepares the
 * contexts, and hands all of it to CSymbolDecoder with either a Huffman or an arithmetic reader.
 * The result lands in m_exported, and the contexts may be kept for a later dictionary to start
 * from. Encoding takes the symbols given to SetSymbols and uses arithmetic coding without
 * refinement.
 */
#include "codecs/jbig2/segments/symbol_dictionary.h"

#include "codecs/jbig2/document.h"
#include "codecs/jbig2/segments/tables_segment.h"

namespace jbig2
{
namespace
{

using enum StandardTable;

constexpr BitField kHuffman{0};
constexpr BitField kRefinedOrAggregate{1};
constexpr BitField kContextsUsed{8};
constexpr BitField kContextsRetained{9};
constexpr BitField kTemplate{10, 2};
constexpr BitField kRefinementTemplate{12};

// Each row gives a value, its bits in the flags, and the first and last standard table. For
// HeightDelta, 0 picks B4, 1 picks B5, 3 takes a custom table and 2 fails. A one-bit selector
// picks B1 with 0 and a custom table with 1.
constexpr TableSelector kSelectors[] = {
    {Field::HeightDelta, {2, 2}, B4, B5},
    {Field::WidthDelta, {4, 2}, B2, B3},
    {Field::BitmapSize, {6}, B1, B1},
    {Field::InstanceCount, {7}, B1, B1},
};

// T.88 6.5.10 and Table 17.
constexpr std::pair<Field, StandardTable> kFixedTables[] = {
    {Field::ExportRun, B1},   {Field::FirstS, B6},        {Field::DeltaS, B8},
    {Field::StripDelta, B11}, {Field::RefinedWidth, B15}, {Field::RefinedHeight, B15},
    {Field::RefinedX, B15},   {Field::RefinedY, B15},     {Field::RefinementSize, B1},
};

// Limits the exported count and the new count, each by itself, and also the total of the collected
// input symbols.
constexpr uint32_t kMaxSymbols = 0xFFFFFE;

ResultCode ReadCoding(ByteReader& in, uint32_t flags, SymbolCoding& coding)
{
    coding.refinedOrAggregate = kRefinedOrAggregate.Of(flags);
    coding.generic = CJbig2GenericParams(kTemplate.Of(flags));
    coding.refinement.templateNumber = kRefinementTemplate.Of(flags);
    // The presence of both groups of adaptive pixels depends on the flags. Reading a group that is
    // absent, or missing one that is present, would shift the counts that follow.
    if (!kHuffman.Of(flags))
        ReadAtPixels(in, coding.generic.AtPixels());
    if (coding.refinedOrAggregate)
        ReadAtPixels(in, coding.refinement.AtPixels());
    const uint32_t exportedCount = in.Be<uint32_t>();
    coding.newSymbolCount = in.Be<uint32_t>();
    // The exported count is only checked against the limit here and is not passed on in `coding`.
    return exportedCount > kMaxSymbols || coding.newSymbolCount > kMaxSymbols ? kJbig2Failed : in.Status();
}

void Inherit(ContextArray& contexts, const ContextArray& retained)
{
    // The shorter length decides. If nothing was retained, the contexts keep their initial state,
    // and if the new dictionary has none of this kind, nothing is copied.
    std::copy_n(retained.begin(), std::min(contexts.size(), retained.size()), contexts.begin());
}

// Writes the symbols in classes of equal height, with each height relative to the class before and
// each width relative to the symbol before in its class. Symbols of 5x10, 8x10 and 6x12 give
// height 10, widths 5 and 3, out-of-band, then height 2, width 6, out-of-band. The list must be
// ordered by height, or the differences turn negative and a height gets more than one class.
void EncodeHeightClasses(const SymbolList& symbols, const CJbig2GenericParams& params, CMqEncoder& encoder)
{
    // The contexts and both integer coders serve the whole dictionary, since their statistics
    // carry over from one symbol to the next.
    ContextArray contexts = params.MakeContexts();
    CJbig2IntCoder heights;
    CJbig2IntCoder widths;
    int64_t height = 0;
    for (auto next = symbols.begin(); next != symbols.end();)
    {
        heights.Encode(encoder, (*next)->Height() - height);
        height = (*next)->Height();
        for (int64_t width = 0; next != symbols.end() && (*next)->Height() == height; ++next)
        {
            widths.Encode(encoder, (*next)->Width() - width);
            width = (*next)->Width();
            EncodeGeneric(params, contexts, encoder, **next);
        }
        widths.Encode(encoder, kOutOfBand);
    }
}

} // namespace

void CJbig2SymbolDictionary::SetSymbols(Vector<Owned<CJbig2Bitmap>> symbols)
{
    // The bitmaps are owned here, while the symbol list holds plain pointers to them. It is
    // appended to, so m_exported has to be empty before the call.
    m_exported.owned = std::move(symbols);
    for (const Owned<CJbig2Bitmap>& symbol : m_exported.owned)
        m_exported.symbols.push_back(symbol.get());
}

ResultCode CJbig2SymbolDictionary::DecodeData(CJbig2Page& page, ByteReader& in)
{
    const uint32_t flags = in.Be<uint16_t>();
    SymbolCoding coding;
    RETURN_IF_FAILED(ReadCoding(in, flags, coding));
    // The count comes from the data, so it is charged to the budget before any work is done for
    // it.
    RETURN_IF_FAILED(page.Budget().SpendOnItems(coding.newSymbolCount));
    SymbolList inputSymbols;
    RETURN_IF_FAILED(CollectSymbols(*this, page.Budget(), inputSymbols));

    SymbolContexts contexts = InitialContexts(coding, flags);
    CSymbolDecoder decoder(coding, contexts, std::move(inputSymbols), page.Budget());
    if (kHuffman.Of(flags))
    {
        RETURN_IF_FAILED(DecodeHuffman(decoder, flags, in.Rest()));
    }
    else
    {
        CArithmeticReader values(in.Rest(), decoder.IdLength());
        RETURN_IF_FAILED(decoder.Decode(values, m_exported));
    }

    // The contexts are moved away only now, because the decoder was built on them.
    if (kContextsRetained.Of(flags))
    {
        RETURN_IF_FAILED(page.Budget().SpendOnItems(contexts.generic.size() + contexts.refinement.size()));
        m_retainedContexts = std::move(contexts);
    }
    return kOk;
}

SymbolContexts CJbig2SymbolDictionary::InitialContexts(const SymbolCoding& coding, uint32_t flags) const
{
    SymbolContexts contexts;
    if (!kHuffman.Of(flags))
        contexts.generic = coding.generic.MakeContexts();
    if (coding.refinedOrAggregate)
        contexts.refinement = coding.refinement.MakeContexts();
    // Only the last referred-to dictionary hands on its contexts. It has been decoded by now,
    // because UsesReferredSegments makes the base class decode references first.
    if (const auto dictionaries = Referred<CJbig2SymbolDictionary>(); kContextsUsed.Of(flags) && !dictionaries.empty())
    {
        Inherit(contexts.generic, dictionaries.back()->m_retainedContexts.generic);
        Inherit(contexts.refinement, dictionaries.back()->m_retainedContexts.refinement);
    }
    return contexts;
}

ResultCode CJbig2SymbolDictionary::DecodeHuffman(CSymbolDecoder& decoder, uint32_t flags, ByteSpan data)
{
    CHuffmanReader values(data, decoder.IdLength());
    RETURN_IF_FAILED(SelectTables(*this, kSelectors, flags, values));
    // The flags have no selector for these values, so their tables are the same for every
    // Huffman-coded dictionary.
    for (const auto& [field, table] : kFixedTables)
        values.SetTable(field, Owner().GetStandardTable(table));
    return decoder.Decode(values, m_exported);
}

ResultCode CJbig2SymbolDictionary::EncodeData(CJbig2Page&, ByteBuffer& data)
{
    const auto count = static_cast<uint32_t>(Symbols().size());
    CJbig2GenericParams params;
    ByteWriter out(data, kJbig2Failed);
    out.Be<uint16_t>(static_cast<uint16_t>(kTemplate.Holding(params.templateNumber)));
    WriteAtPixels(out, params.AtPixels());
    // Both counts are equal because the encoder takes no input symbols and exports every new one.
    out.Be<uint32_t>(count); // exported
    out.Be<uint32_t>(count); // new
    // The encoder below appends to the same buffer, so the header has to be complete first.
    RETURN_IF_FAILED(out.Status());

    CMqEncoder encoder(data);
    EncodeHeightClasses(Symbols(), params, encoder);
    CJbig2IntCoder exportRuns;
    // Export runs alternate between symbols left out and symbols exported, starting with those
    // left out. For 3 symbols the runs are 0 and 3.
    exportRuns.Encode(encoder, 0);
    exportRuns.Encode(encoder, count);
    return encoder.Flush();
}

// Copies pointers and not bitmaps, so the dictionaries must outlive the list. A dictionary that is
// referred to twice adds its symbols twice.
ResultCode CollectSymbols(const CJbig2Segment& user, CWorkBudget& budget, SymbolList& symbols)
{
    for (const CJbig2SymbolDictionary* dictionary : user.Referred<CJbig2SymbolDictionary>())
    {
        const SymbolList& more = dictionary->Symbols();
        if (symbols.size() + more.size() > kMaxSymbols)
            return kJbig2Failed;
        RETURN_IF_FAILED(budget.SpendOnItems(more.size()));
        symbols.insert(symbols.end(), more.begin(), more.end());
    }
    return kOk;
}

} // namespace jbig2
