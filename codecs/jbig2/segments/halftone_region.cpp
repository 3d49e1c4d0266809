/*
 * Decodes a region made of a grid of cells, each showing the pattern that its grey value selects.
 * The values arrive as bit planes, one pixel a cell, which are decoded, turned from Gray code to
 * binary and put together row by row while the patterns are drawn. The page's work budget is
 * charged before the planes are made and before each cell is drawn, so oversized grids end in a
 * failure.
 */
#include "codecs/jbig2/segments/halftone_region.h"

#include "codecs/jbig2/coding/generic_coding.h"
#include "codecs/jbig2/coding/int_coder.h"
#include "codecs/jbig2/coding/mmr_decoder.h"
#include "codecs/jbig2/page.h"
#include "codecs/jbig2/segments/pattern_dictionary.h"

namespace jbig2
{
namespace
{

constexpr BitField kMmr{0};
constexpr BitField kTemplate{1, 2};
constexpr BitField kSkipsOutsideCells{3};
constexpr BitField kOperator{4, 3};
constexpr BitField kDefaultPixel{7};

// The grey-scale image as one bitmap for each bit of its values, the most significant first.
using BitPlanes = Vector<CJbig2Bitmap>;

struct Grid
{
    static constexpr uint32_t kFractionBits = 8;

    // With origin 0 and a step of (1024, 256), column 3 of row 2 lies at x = (512 + 3072) >> 8 =
    // 14 and y = (2048 - 768) >> 8 = 5. The 64-bit indexes keep the products from overflowing, and
    // the shift rounds negative positions down.
    Point CellPosition(int64_t column, int64_t row) const
    {
        return {(origin.x + row * step.y + column * step.x) >> kFractionBits,
                (origin.y + row * step.x - column * step.y) >> kFractionBits};
    }

    Size cells;
    Point origin; // these two in 256ths of a pixel
    Point step;
};

Grid ReadGrid(ByteReader& in)
{
    // Braces evaluate from left to right, so the fields are read in the order of the data; the
    // order here must not change.
    return {{in.Be<uint32_t>(), in.Be<uint32_t>()},
            {in.Be<int32_t>(), in.Be<int32_t>()},
            {in.Be<uint16_t>(), in.Be<uint16_t>()}};
}

// T.88 6.6.5.1.
void MarkOutsideCells(const Grid& grid, Size pattern, Size region, CJbig2Bitmap& outside)
{
    for (uint32_t row = 0; row < grid.cells.height; ++row)
    {
        for (uint32_t column = 0; column < grid.cells.width; ++column)
        {
            const auto [x, y] = grid.CellPosition(column, row);
            // A pattern 8 wide is outside at x = -8 but still shows one column at x = -7.
            if (x + pattern.width <= 0 || x >= region.width || y + pattern.height <= 0 || y >= region.height)
                outside.SetPixel(column, row);
        }
    }
}

// T.88 C.5.
ResultCode DecodePlanes(uint32_t flags, const CJbig2Bitmap& skip, ByteSpan data, BitPlanes& planes)
{
    if (kMmr.Of(flags))
    {
        // One decoder serves all planes, since their codes follow each other in the data; the
        // arithmetic branch shares its decoder and contexts likewise.
        CMmrDecoder decoder(data);
        for (CJbig2Bitmap& plane : planes)
            RETURN_IF_FAILED(decoder.Decode(plane));
    }
    else
    {
        CJbig2GenericParams params(kTemplate.Of(flags));
        params.skip = skip.CountBlack() != 0 ? &skip : nullptr;
        ContextArray contexts = params.MakeContexts();
        CMqDecoder decoder(data);
        for (CJbig2Bitmap& plane : planes)
            DecodeGeneric(params, contexts, decoder, plane);
    }

    // The values are Gray-coded.
    for (size_t i = 1; i < planes.size(); ++i)
        planes[i].XorWith(planes[i - 1]);
    // Each plane was combined with the already converted one before it: Gray bits 1, 1, 0 become
    // 1, 0, 0, the value 4.
    return kOk;
}

ResultCode DrawCells(const Grid& grid, const BitPlanes& planes, const CJbig2PatternDictionary& patterns, Operator op,
                     CWorkBudget& budget, CJbig2Bitmap& target)
{
    Vector<uint32_t> greys;
    for (uint32_t row = 0; row < grid.cells.height; ++row)
    {
        greys.assign(grid.cells.width, 0);
        // Three planes supply bits 2, 1 and 0 in turn.
        for (auto bit = static_cast<uint32_t>(planes.size()); const CJbig2Bitmap& plane : planes)
            plane.SpreadBits(row, greys, --bit);
        for (uint32_t column = 0; column < grid.cells.width; ++column)
        {
            RETURN_IF_FAILED(budget.SpendOnDrawing(patterns.PatternSize()));
            patterns.Draw(greys[column], target, grid.CellPosition(column, row), op);
        }
    }
    return kOk;
}

} // namespace

ResultCode CJbig2HalftoneRegion::DecodeRegion(CJbig2Page& page, ByteReader& in)
{
    const uint32_t flags = in.Byte();
    const Grid grid = ReadGrid(in);
    const auto dictionaries = Referred<CJbig2PatternDictionary>();
    // A width of 0 counts as 1, so that a grid of many empty rows is still charged for its row
    // loops. An overflowing product gives no count and fails below.
    const auto cellCount = CheckedProduct(std::max(grid.cells.width, 1u), grid.cells.height);
    if (Failed(in.Status()) || dictionaries.empty() || !cellCount)
        return kJbig2Failed;
    const CJbig2PatternDictionary& patterns = *dictionaries.front();
    CWorkBudget& budget = page.Budget();
    RETURN_IF_FAILED(budget.SpendOnItems(*cellCount));

    CJbig2Bitmap skip;
    if (kSkipsOutsideCells.Of(flags))
    {
        RETURN_IF_FAILED(budget.CreateBitmap(skip, grid.cells));
        MarkOutsideCells(grid, patterns.PatternSize(), m_size, skip);
    }
    // The planes give just enough bits to number the patterns: 16 patterns take 4.
    BitPlanes planes(CodeLengthFor(patterns.PatternCount()));
    for (CJbig2Bitmap& plane : planes)
        RETURN_IF_FAILED(budget.CreateBitmap(plane, grid.cells));
    RETURN_IF_FAILED(DecodePlanes(flags, skip, in.Rest(), planes));

    // The default pixel is the background onto which the cells are combined; this operator acts
    // within the region, not between region and page.
    RETURN_IF_FAILED(CreateBitmap(page, kDefaultPixel.Of(flags)));
    return DrawCells(grid, planes, patterns, Operator{kOperator.Of(flags)}, budget, m_bitmap);
}

} // namespace jbig2
