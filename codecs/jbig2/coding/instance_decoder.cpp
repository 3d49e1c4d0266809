/*
 * Walks the instances of a text region strip by strip and draws their symbols into the target
 * bitmap. DecodeInstances keeps the S and T positions, while DecodeInstance reads one symbol
 * number, refines that symbol if the data asks for it, and draws it. The reads must stay in this
 * order, since the values follow one another in the coded data.
 */
#include "codecs/jbig2/coding/instance_decoder.h"

namespace jbig2
{
namespace
{

// S runs along a strip and T across it. Whatever the corner, a symbol covers S from `s` on, and leaves `s` at its last
// pixel; the corner only decides on which side of T it lies.
void Place(const TextLayout& layout, const CJbig2Bitmap& symbol, int64_t& s, int64_t t, CJbig2Bitmap& target)
{
    // A symbol 10 pixels wide at s = 5 leaves s = 14. An empty one has a last column of -1 and so
    // moves s back by one.
    const int64_t lastColumn = int64_t{symbol.Width()} - 1;
    const int64_t lastRow = int64_t{symbol.Height()} - 1;
    if (layout.transposed)
    {
        const bool right = layout.corner == Corner::TopRight || layout.corner == Corner::BottomRight;
        target.Compose(symbol, {right ? t - lastColumn : t, s}, layout.op);
        s += lastRow;
    }
    else
    {
        const bool bottom = layout.corner == Corner::BottomLeft || layout.corner == Corner::BottomRight;
        target.Compose(symbol, {s, bottom ? t - lastRow : t}, layout.op);
        s += lastColumn;
    }
}

} // namespace

ResultCode CInstanceDecoder::DecodeInstances(const TextLayout& layout, CJbig2Bitmap& target)
{
    const int64_t stripSize = 1 << layout.logStripSize;
    // The first delta counts backwards: with strips of 4, a delta of 1 starts at T = -4, and a
    // following delta of 3 puts the first strip at 8.
    int64_t stripT = -values.Read(Field::StripDelta) * stripSize;
    int64_t firstS = 0;
    for (uint32_t placed = 0; placed < layout.instanceCount;)
    {
        stripT += values.Read(Field::StripDelta) * stripSize;
        // Counts from the start of the previous strip, not from where that one ended, so the
        // running position needs its own variable.
        firstS += values.Read(Field::FirstS);
        for (int64_t s = firstS;;)
        {
            RETURN_IF_FAILED(DecodeInstance(layout, s, stripT, target));
            ++placed;
            const CodedValue gap = values.ReadListItem(Field::DeltaS);
            if (!gap)
                break;
            // Even the last strip has to end with the out-of-band gap.
            if (placed == layout.instanceCount)
                return kJbig2Failed;
            s += *gap + layout.spacing;
        }
    }
    return values.Status();
}

ResultCode CInstanceDecoder::DecodeInstance(const TextLayout& layout, int64_t& s, int64_t stripT, CJbig2Bitmap& target)
{
    const int64_t t =
        stripT + (layout.logStripSize == 0 ? 0 : values.ReadSmall(Field::OffsetInStrip, layout.logStripSize));
    const CJbig2Bitmap* symbol = ReadSymbol();
    if (!symbol || !CheckedCast<int32_t>(s) || !CheckedCast<int32_t>(t))
        return kJbig2Failed;

    // Declared outside the branch because `symbol` may point to it until Place is done.
    CJbig2Bitmap refined;
    if (layout.refined && values.ReadSmall(Field::IsRefined, 1) != 0)
    {
        RETURN_IF_FAILED(ReadResizedSymbol(*symbol, refined));
        symbol = &refined;
    }
    RETURN_IF_FAILED(budget.SpendOnDrawing(symbol->GetSize()));
    Place(layout, *symbol, s, t, target);
    return kOk;
}

const CJbig2Bitmap* CInstanceDecoder::ReadSymbol()
{
    const uint32_t id = values.ReadSymbolId();
    return Succeeded(values.Status()) && id < symbols.size() ? symbols[id] : nullptr;
}

ResultCode CInstanceDecoder::ReadResizedSymbol(const CJbig2Bitmap& symbol, CJbig2Bitmap& refined)
{
    const int64_t widthChange = values.Read(Field::RefinedWidth);
    const int64_t heightChange = values.Read(Field::RefinedHeight);
    const auto width = CheckedSum(symbol.Width(), widthChange);
    const auto height = CheckedSum(symbol.Height(), heightChange);
    if (!width || !height)
        return kJbig2Failed;
    RETURN_IF_FAILED(budget.CreateBitmap(refined, {*width, *height}));
    // The shift rounds down: a width change of -3 gives -2, not -1.
    return ReadRefinedSymbol(symbol, {widthChange >> 1, heightChange >> 1}, refined);
}

ResultCode CInstanceDecoder::ReadRefinedSymbol(const CJbig2Bitmap& symbol, Point origin, CJbig2Bitmap& target)
{
    origin.x += values.Read(Field::RefinedX);
    origin.y += values.Read(Field::RefinedY);
    return values.ReadRefinement(refinement, {symbol, origin}, refinementContexts, target);
}

} // namespace jbig2
