// The symbol dictionary procedure (T.88 6.5): decodes new symbols, height class by height class, and the export flags.
#pragma once

#include "codecs/jbig2/coding/instance_decoder.h"

namespace jbig2
{

struct SymbolCoding
{
    uint32_t newSymbolCount = 0;
    bool refinedOrAggregate = false; // SDREFAGG
    CJbig2GenericParams generic;
    CJbig2RefineParams refinement;
};

// What one dictionary can hand on to the next. An array that the coding does not use is empty.
struct SymbolContexts
{
    ContextArray generic;
    ContextArray refinement;
};

struct ExportedSymbols
{
    SymbolList symbols;
    Vector<Owned<CJbig2Bitmap>> owned; // the new ones among them; input symbols stay with their dictionaries
};

class CSymbolDecoder
{
public:
    CSymbolDecoder(const SymbolCoding& coding, SymbolContexts& contexts, SymbolList inputSymbols, CWorkBudget& budget);

    uint32_t IdLength() const;

    // `exported` is left alone on failure.
    ResultCode Decode(CArithmeticReader& values, ExportedSymbols& exported);
    ResultCode Decode(CHuffmanReader& values, ExportedSymbols& exported);

private:
    template <typename Reader>
    ResultCode DecodeHeightClasses(Reader& values);
    template <typename Reader>
    ResultCode DecodeHeightClass(Reader& values, uint32_t height);

    ResultCode DecodeFromOtherSymbols(CValueReader& values, CJbig2Bitmap& symbol);
    ResultCode DecodeCollectiveBitmap(CHuffmanReader& values, size_t firstSymbol, Size size);
    ResultCode Export(CValueReader& values, ExportedSymbols& exported);

    const SymbolCoding& m_coding;
    SymbolContexts& m_contexts;
    CWorkBudget& m_budget;
    SymbolList m_symbols; // the input symbols, then the new ones
    size_t m_inputCount;
    Vector<Owned<CJbig2Bitmap>> m_newSymbols;
};

} // namespace jbig2
