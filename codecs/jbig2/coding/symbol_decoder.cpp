/*
 * Decodes the new symbols of a JBIG2 symbol dictionary and picks out the ones to export. Decode
 * runs the height classes first and the export flags second, from one reader, since the flags
 * follow the symbols in the data. m_newSymbols owns the new bitmaps, while m_symbols lists
 * pointers to the input symbols and then the new ones, so index m_inputCount + n there is new
 * symbol n. Exporting moves bitmaps out of m_newSymbols, so a decoder serves a single Decode call.
 */
#include "codecs/jbig2/coding/symbol_decoder.h"

#include "codecs/jbig2/coding/mmr_decoder.h"

#include <algorithm>

namespace jbig2
{
namespace
{

// Empty height classes and empty export runs are legal, but no encoder has a use for many in a row.
constexpr uint32_t kMaxIdleSteps = 256;

} // namespace

CSymbolDecoder::CSymbolDecoder(const SymbolCoding& coding, SymbolContexts& contexts, SymbolList inputSymbols,
                               CWorkBudget& budget)
    : m_coding(coding), m_contexts(contexts), m_budget(budget), m_symbols(std::move(inputSymbols)),
      m_inputCount(m_symbols.size())
{
}

// Counts the symbols still to be decoded too, so that the length stays the same from the first
// symbol to the last. Gives 0 where no symbol refers to another.
uint32_t CSymbolDecoder::IdLength() const
{
    return m_coding.refinedOrAggregate ? std::max(CodeLengthFor(m_inputCount + m_coding.newSymbolCount), 1u) : 0;
}

ResultCode CSymbolDecoder::Decode(CArithmeticReader& values, ExportedSymbols& exported)
{
    RETURN_IF_FAILED(DecodeHeightClasses(values));
    return Export(values, exported);
}

ResultCode CSymbolDecoder::Decode(CHuffmanReader& values, ExportedSymbols& exported)
{
    RETURN_IF_FAILED(DecodeHeightClasses(values));
    return Export(values, exported);
}

template <typename Reader>
ResultCode CSymbolDecoder::DecodeHeightClasses(Reader& values)
{
    uint32_t height = 0;
    for (uint32_t idle = 0; m_newSymbols.size() < m_coding.newSymbolCount;)
    {
        const auto nextHeight = CheckedSum(height, values.Read(Field::HeightDelta));
        if (!nextHeight || idle > kMaxIdleSteps)
            return kJbig2Failed;
        height = *nextHeight;
        const size_t before = m_newSymbols.size();
        RETURN_IF_FAILED(DecodeHeightClass(values, height));
        idle = m_newSymbols.size() == before ? idle + 1 : 0;
    }
    return kOk;
}

template <typename Reader>
ResultCode CSymbolDecoder::DecodeHeightClass(Reader& values, uint32_t height)
{
    constexpr bool kHuffman = std::is_same_v<Reader, CHuffmanReader>;
    const size_t firstSymbol = m_newSymbols.size();
    int64_t width = 0;
    // Width changes add up within a class: changes of 5, 2 and -1 give widths of 5, 7 and 6 and a
    // total of 18.
    int64_t totalWidth = 0;
    while (const CodedValue widthChange = values.ReadListItem(Field::WidthDelta))
    {
        width += *widthChange;
        totalWidth += width;
        Owned<CJbig2Bitmap> symbol = MakeOwned<CJbig2Bitmap>();
        if (!symbol || width < 0 || totalWidth > INT32_MAX || m_newSymbols.size() == m_coding.newSymbolCount)
            return kJbig2Failed;
        RETURN_IF_FAILED(m_budget.CreateBitmap(*symbol, {static_cast<uint32_t>(width), height}));
        // Huffman coding without refinement leaves the bitmap unfilled until the list has ended,
        // as the pixels of the whole class follow its widths.
        if (m_coding.refinedOrAggregate)
            RETURN_IF_FAILED(DecodeFromOtherSymbols(values, *symbol));
        else if constexpr (!kHuffman)
            DecodeGeneric(m_coding.generic, m_contexts.generic, values.Decoder(), *symbol);
        // The pointer has to be taken before ownership moves. Listing the symbol right away lets
        // the next one refer to it.
        m_symbols.push_back(symbol.get());
        m_newSymbols.push_back(std::move(symbol));
    }
    if constexpr (kHuffman)
    {
        if (!m_coding.refinedOrAggregate)
            return DecodeCollectiveBitmap(values, firstSymbol, {static_cast<uint32_t>(totalWidth), height});
    }
    return values.Status();
}

// T.88 6.5.8.2.
ResultCode CSymbolDecoder::DecodeFromOtherSymbols(CValueReader& values, CJbig2Bitmap& symbol)
{
    CInstanceDecoder instances{values, m_symbols, m_coding.refinement, m_contexts.refinement, m_budget};
    const uint32_t count = CheckedCast<uint32_t>(values.Read(Field::InstanceCount)).value_or(0);
    if (count == 0)
        return kJbig2Failed;
    if (count > 1)
        return instances.DecodeInstances({.instanceCount = count}, symbol);
    const CJbig2Bitmap* reference = instances.ReadSymbol();
    return reference ? instances.ReadRefinedSymbol(*reference, {}, symbol) : kJbig2Failed;
}

// T.88 6.5.9.
ResultCode CSymbolDecoder::DecodeCollectiveBitmap(CHuffmanReader& values, size_t firstSymbol, Size size)
{
    const int64_t codedSize = values.Read(Field::BitmapSize);
    if (Failed(values.Status()) || codedSize < 0)
        return kJbig2Failed;

    CJbig2Bitmap collective;
    if (codedSize == 0)
    {
        const uint32_t stride = DivideRoundingUp(size.width, 8);
        // For a total width of 18 and a height of 10, the stride is 3 and 30 bytes are read. The
        // product is taken in 64 bits, as it can exceed 32.
        const uint64_t rawSize = uint64_t{stride} * size.height;
        const ByteSpan rows = values.ReadBytes(rawSize);
        if (rows.size() < rawSize)
            return kJbig2Failed;
        if (!rows.empty())
            RETURN_IF_FAILED(collective.CreateFrom(rows.data(), size, stride));
    }
    else
    {
        RETURN_IF_FAILED(m_budget.CreateBitmap(collective, size));
        // ReadBytes moves past the coded size whatever the MMR decoder uses of it, so the next
        // height class is read from the right place.
        RETURN_IF_FAILED(CMmrDecoder(values.ReadBytes(codedSize)).Decode(collective));
    }

    int64_t x = 0;
    // Widths of 5, 7 and 6 are cut at x = 0, 5 and 12.
    for (const Owned<CJbig2Bitmap>& symbol : std::span(m_newSymbols).subspan(firstSymbol))
    {
        symbol->CutFrom(collective, {x, 0});
        x += symbol->Width();
    }
    return kOk;
}

// T.88 6.5.10.
ResultCode CSymbolDecoder::Export(CValueReader& values, ExportedSymbols& exported)
{
    ExportedSymbols chosen;
    // Runs alternate between skipping and exporting, skipping first. With 3 input and 2 new
    // symbols, runs of 1, 3 and 1 skip symbol 0, export 1 to 3 and skip 4. Symbol 3 is new symbol
    // 0, so its ownership goes along.
    bool exporting = false;
    for (size_t next = 0, idle = 0; next < m_symbols.size(); exporting = !exporting)
    {
        const int64_t run = values.ReadListItem(Field::ExportRun).value_or(-1);
        if (run < 0)
            break;
        idle = run == 0 ? idle + 1 : 0;
        if (idle > kMaxIdleSteps)
            return kJbig2Failed;
        const size_t end = next + static_cast<size_t>(std::min<uint64_t>(run, m_symbols.size() - next));
        for (; exporting && next < end; ++next)
        {
            chosen.symbols.push_back(m_symbols[next]);
            if (next >= m_inputCount)
                chosen.owned.push_back(std::move(m_newSymbols[next - m_inputCount]));
        }
        // A skipped run does not enter the loop above, so the position moves on here.
        next = end;
    }
    RETURN_IF_FAILED(values.Status());
    exported = std::move(chosen);
    return kOk;
}

} // namespace jbig2
