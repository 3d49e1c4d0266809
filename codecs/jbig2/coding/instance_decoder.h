// The text region procedure (T.88 6.4): places symbols in a text region, or in an aggregate symbol of a dictionary.
#pragma once

#include "codecs/jbig2/coding/value_reader.h"
#include "codecs/jbig2/work_budget.h"

namespace jbig2
{

// Symbols by their number. The dictionaries own them.
using SymbolList = Vector<const CJbig2Bitmap*>;

enum class Corner : uint32_t
{
    BottomLeft,
    TopLeft,
    BottomRight,
    TopRight,
};

// The defaults are those of an aggregate symbol (T.88 Table 17).
struct TextLayout
{
    uint32_t instanceCount = 0;
    bool refined = true;
    uint32_t logStripSize = 0;
    Corner corner = Corner::TopLeft;
    bool transposed = false;
    Operator op = Operator::Or;
    int32_t spacing = 0; // SBDSOFFSET
};

struct CInstanceDecoder
{
    // What was placed before a failure stays in `target`.
    ResultCode DecodeInstances(const TextLayout& layout, CJbig2Bitmap& target);

    // Null for a number that no symbol has.
    const CJbig2Bitmap* ReadSymbol();

    // Reads the refinement's offset and its bitmap. `origin` is what the offset counts from.
    ResultCode ReadRefinedSymbol(const CJbig2Bitmap& symbol, Point origin, CJbig2Bitmap& target);

    CValueReader& values;
    const SymbolList& symbols;
    const CJbig2RefineParams& refinement;
    ContextArray& refinementContexts;
    CWorkBudget& budget;

private:
    ResultCode DecodeInstance(const TextLayout& layout, int64_t& s, int64_t stripT, CJbig2Bitmap& target);
    ResultCode ReadResizedSymbol(const CJbig2Bitmap& symbol, CJbig2Bitmap& refined);
};

} // namespace jbig2
