/*
 * Predicts each byte of a row from its left, upper and upper-left neighbours, and subtracts the
 * prediction to filter or adds it to unfilter. Both directions share ApplyPredictions, whose Sign
 * tells them apart. Unfiltering works in place, so it must run from left to right and from the top
 * row down, as each prediction needs restored bytes. Filtering writes its trials into
 * PngFilterBuffers, scores them and copies the winner back; those buffers also carry the
 * unfiltered row to the next call, so Allocate must succeed before the first PngFilterRow of an
 * image.
 */
#include "codecs/predictors/png_row_filters.h"

#include "foundation/checked.h"

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr uint32_t kFilterCount = 5;

// A candidate's score is checked against the best one after each block of this many bytes.
constexpr size_t kScoreBlock = 256;

struct Rows
{
    const uint8_t* current; // unfiltered, as far as a prediction looks
    const uint8_t* above;
    size_t pixelBytes;
};

template <PngFilterType Type>
int Predict(int left, int above, int aboveLeft)
{
    switch (Type)
    {
    case PngFilterType::None:
        return 0;
    case PngFilterType::Sub:
        return left;
    case PngFilterType::Up:
        return above;
    case PngFilterType::Average:
        return (left + above) / 2;
    case PngFilterType::Paeth:
        break;
    }
    // Distances of the three neighbours from left + above - aboveLeft, with that sum cancelled
    // out. For left 10, above 20 and aboveLeft 12 they are 8, 2 and 6, so above is predicted. Ties
    // go to left, then above; another order would not match what other PNG coders predict.
    const int fromLeft = std::abs(above - aboveLeft);
    const int fromAbove = std::abs(left - aboveLeft);
    const int fromAboveLeft = std::abs(left + above - 2 * aboveLeft);
    const int nearer = fromAbove <= fromAboveLeft ? above : aboveLeft;
    return fromLeft <= std::min(fromAbove, fromAboveLeft) ? left : nearer;
}

// Adds (Sign 1) or subtracts (Sign -1) the predictions of the bytes from `begin` to `end`.
template <PngFilterType Type, int Sign>
void ApplyPredictions(Rows rows, uint8_t* result, size_t begin, size_t end)
{
    const auto [current, above, pixelBytes] = rows;
    size_t at = begin;
    // The first pixel has nothing to its left, so zeros stand in. Offsets count from the start of
    // the row, so a call whose `begin` is at or past pixelBytes skips this loop.
    for (; at < std::min(pixelBytes, end); ++at)
        result[at] = static_cast<uint8_t>(current[at] + Sign * Predict<Type>(0, above[at], 0));
    for (; at < end; ++at)
    {
        // When unfiltering, `result` is the same memory as `current`, and the byte one pixel back
        // was restored earlier in this loop. When filtering they must differ, or the prediction
        // would read a difference.
        const int prediction = Predict<Type>(current[at - pixelBytes], above[at], above[at - pixelBytes]);
        result[at] = static_cast<uint8_t>(current[at] + Sign * prediction);
    }
}

using RowRoutine = void (*)(Rows rows, uint8_t* result, size_t begin, size_t end);

// Indexed by the value of PngFilterType, so the order must match the enum. The entry for None
// writes nothing: its result must already be the samples themselves.
template <int Sign>
constexpr RowRoutine kRoutines[kFilterCount] = {
    [](Rows, uint8_t*, size_t, size_t) {},        ApplyPredictions<PngFilterType::Sub, Sign>,
    ApplyPredictions<PngFilterType::Up, Sign>,    ApplyPredictions<PngFilterType::Average, Sign>,
    ApplyPredictions<PngFilterType::Paeth, Sign>,
};
constexpr auto& kUnfilter = kRoutines<1>;
constexpr auto& kFilter = kRoutines<-1>;

size_t BytesPerPixel(uint32_t bitsPerPixel)
{
    // Depths below a byte still look back one whole byte: 1 bit gives 1, 12 bits give 2, 24 bits
    // give 3.
    return std::max(DivideRoundingUp(bitsPerPixel, 8), 1u);
}

// The sum of the magnitudes of the bytes, read as signed numbers.
uint32_t BlockScore(ByteSpan filtered)
{
    uint32_t score = 0;
    for (const uint8_t byte : filtered)
        score += std::min(byte, static_cast<uint8_t>(-byte));
    return score;
}

// Gives up, with a score of at least `best`, as soon as the filter cannot win.
uint64_t FilterAndScore(PngFilterType type, Rows rows, MutableByteSpan result, uint64_t best)
{
    uint64_t score = 0;
    for (size_t begin = 0; begin < result.size() && score < best; begin += kScoreBlock)
    {
        const size_t count = std::min(kScoreBlock, result.size() - begin);
        kFilter[ToUnderlying(type)](rows, result.data(), begin, begin + count);
        score += BlockScore(result.subspan(begin, count));
    }
    return score;
}

// Unless the choice is None, its candidate buffer holds the filtered samples.
PngFilterType ChooseFilter(Rows rows, MutableByteSpan samples, const PngFilterBuffers& buffers, PngFilterSet allowed)
{
    PngFilterType choice = PngFilterType::None;
    uint64_t best = UINT64_MAX;
    for (uint8_t index = 0; index < kFilterCount; ++index)
    {
        const PngFilterType type{index};
        if (!HasFlag(allowed, PngFilterSetOf(type)))
            continue;
        // None is scored on the samples where they lie, as it has no candidate buffer: its slot in
        // the block holds the previous row.
        uint8_t* result = type == PngFilterType::None ? samples.data() : buffers.Candidate(type);
        // With a single filter allowed there is nothing to compare, so the row is filtered whole
        // and not scored.
        if (allowed == PngFilterSetOf(type))
        {
            kFilter[index](rows, result, 0, samples.size());
            return type;
        }
        // Only a strictly lower score wins, which keeps the lowest type among equals. A candidate
        // that gave up is only partly filtered, but it can never be the choice.
        if (const uint64_t score = FilterAndScore(type, rows, {result, samples.size()}, best); score < best)
        {
            best = score;
            choice = type;
        }
    }
    return choice;
}

} // namespace

bool PngFilterBuffers::Allocate(uint32_t rowBytes)
{
    m_rowBytes = std::max(rowBytes, 1u);
    // One row for Previous and four for the candidates: with 1000 bytes a row, Paeth's starts at
    // 4000. The product is taken in 64 bits because five wide rows can exceed 32.
    m_block = CMemBlock(uint64_t{m_rowBytes} * kFilterCount);
    return static_cast<bool>(m_block);
}

void PngUnfilterRow(MutableByteSpan row, const uint8_t* previous, uint32_t bitsPerPixel, PngFilterType type)
{
    if (ToUnderlying(type) < kFilterCount)
        kUnfilter[ToUnderlying(type)]({row.data(), previous, BytesPerPixel(bitsPerPixel)}, row.data(), 0, row.size());
}

// Flattened, so that a row of a few bytes costs no call.
[[gnu::flatten]] bool PngUnfilterRows(MutableByteSpan rows, uint32_t rowBytes, const uint8_t* above,
                                      uint32_t bitsPerPixel)
{
    const size_t pixelBytes = BytesPerPixel(bitsPerPixel);
    const size_t stride = size_t{rowBytes} + 1;
    bool known = true;
    // Bytes after the last whole row are not touched: with 4 samples a row, 12 bytes hold rows at
    // 0 and 5, and 2 bytes are left over.
    for (size_t at = 0; at + stride <= rows.size(); at += stride)
    {
        uint8_t* const row = rows.data() + at;
        const Rows unfiltered{row + 1, above, pixelBytes};
        switch (PngFilterType{*row})
        {
        case PngFilterType::None:
            break;
        case PngFilterType::Sub:
            ApplyPredictions<PngFilterType::Sub, 1>(unfiltered, row + 1, 0, rowBytes);
            break;
        case PngFilterType::Up:
            ApplyPredictions<PngFilterType::Up, 1>(unfiltered, row + 1, 0, rowBytes);
            break;
        case PngFilterType::Average:
            ApplyPredictions<PngFilterType::Average, 1>(unfiltered, row + 1, 0, rowBytes);
            break;
        case PngFilterType::Paeth:
            ApplyPredictions<PngFilterType::Paeth, 1>(unfiltered, row + 1, 0, rowBytes);
            break;
        default:
            known = false;
        }
        // The row just restored predicts the next one. This also holds after an unknown type,
        // whose row is used as it stands while the loop goes on.
        above = row + 1;
    }
    return known;
}

uint32_t PngFilterReach(uint32_t bitsPerPixel)
{
    return static_cast<uint32_t>(BytesPerPixel(bitsPerPixel));
}

void PngUnfilterRowPiece(MutableByteSpan piece, const uint8_t* previous, uint32_t bitsPerPixel, PngFilterType type)
{
    const size_t reach = BytesPerPixel(bitsPerPixel);
    // Starting at `reach` passes over the context bytes and the first-pixel case, so even the
    // first new byte finds its left neighbour in the piece.
    if (ToUnderlying(type) < kFilterCount && piece.size() > reach)
        kUnfilter[ToUnderlying(type)]({piece.data(), previous, reach}, piece.data(), reach, piece.size());
}

void PngFilterRow(MutableByteSpan row, uint32_t bitsPerPixel, PngFilterBuffers& buffers, PngFilterSet allowed)
{
    const MutableByteSpan samples = row.subspan(1);
    const Rows rows{samples.data(), buffers.Previous(), BytesPerPixel(bitsPerPixel)};
    const PngFilterType choice = ChooseFilter(rows, samples, buffers, allowed);
    row[0] = ToUnderlying(choice);
    // Must come after the choice, which still reads the row above from this buffer, and before the
    // filtered bytes replace the samples.
    std::ranges::copy(samples, buffers.Previous());
    if (choice != PngFilterType::None)
        std::copy_n(buffers.Candidate(choice), samples.size(), samples.data());
}
