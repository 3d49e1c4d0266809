/*
 * Turns the page into a map of byte cells, scans it in reading order, and grows a component from
 * each foreground cell it meets. The component is cut out into a bitmap of its own and wiped from
 * the map, so the scan does not meet it again. An ordered map merges equal bitmaps and numbers
 * them as they are found. At the end the symbols are handed over in sorted order, and the
 * instances are renumbered to match.
 */
#include "codecs/jbig2/symbol_extractor.h"

#include "codecs/codec_results.h"

#include <tuple>

namespace jbig2
{
namespace
{

// A cell of the component being grown remembers from which neighbour it was reached. The walk finds its way back by
// that, so it needs neither recursion nor a queue.
constexpr uint8_t kBackground = 0; // also what is taken already
// The order of these values matters: TakeComponent tells the cells of the grown component from all
// others by their being at least kSeed.
constexpr uint8_t kForeground = 1;
constexpr uint8_t kSeed = 2;
constexpr uint8_t kReachedByStep = 3; // plus the index in kSteps

struct Step
{
    int32_t x;
    int32_t y;
};

// All eight neighbours, so that pixels touching at a corner belong together. The marks run from 3
// to 10.
constexpr Step kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// Nested or slanting components have boxes that cover the page many times over, which no one could decode in good time.
constexpr uint64_t kMaxPagesOfBoxes = 8;
// Added to the pages' share, so that small pages are not refused for a few overlapping boxes. A
// page of 1000 x 1000 may have 4194304 + 8000000 pixels of boxes.
constexpr uint64_t kBaseBoxArea = 1 << 22;

} // namespace

// Two shapes count as the same when neither is less, so this comparison also decides what is
// merged. The cheap properties come first and settle most cases without a look at the pixels.
bool CJbig2SymbolExtractor::Shape::operator<(const Shape& other) const
{
    const auto key = [](const Shape& shape) {
        return std::tuple(shape.bitmap->Height(), shape.bitmap->Width(), shape.pixelCount);
    };
    if (key(*this) != key(other))
        return key(*this) < key(other);
    // Equal keys mean equal dimensions, so both bitmaps have the same number of bytes.
    return std::memcmp(bitmap->Row(0), other.bitmap->Row(0), bitmap->Bytes().size()) < 0;
}

// After a failure the result may hold instances without their symbols.
ResultCode CJbig2SymbolExtractor::Extract(const CJbig2Bitmap& page, PageSymbols& found)
{
    return CatchOutOfMemory(kCodecOutOfMemory, [&]() -> ResultCode {
        found = {};
        CJbig2SymbolExtractor extractor(found);
        RETURN_IF_FAILED(extractor.MarkForeground(page));
        RETURN_IF_FAILED(extractor.FindComponents(page.GetSize()));
        extractor.HandOverSymbols();
        return found.symbols.empty() ? kCodecOutOfMemory : kOk;
    });
}

ResultCode CJbig2SymbolExtractor::MarkForeground(const CJbig2Bitmap& page)
{
    // The border lets GrowComponent look at all neighbours of a page pixel without checking for
    // the edge. It is not written below, so it relies on the block starting out as zeros, which is
    // kBackground.
    m_pitch = page.Width() + 2;
    const auto cellCount = CheckedProduct<int32_t>(m_pitch, page.Height() + 2);
    if (!cellCount)
        return kCodecTooLarge;
    m_map = CMemBlock(*cellCount);
    if (!m_map)
        return kCodecOutOfMemory;

    // The cell count includes the border, so a little more than half of the pixels must be black:
    // on a page of 10 x 10 there are 144 cells, and it takes 73 black pixels.
    const bool inverted = page.CountBlack() > static_cast<uint32_t>(*cellCount) / 2;
    for (uint32_t y = 0; y < page.Height(); ++y)
    {
        uint8_t* cells = Cell(0, y);
        for (uint32_t x = 0; x < page.Width(); ++x)
            cells[x] = page.Pixel(x, y) != inverted ? kForeground : kBackground;
    }
    m_found.inverted = inverted;
    return kOk;
}

ResultCode CJbig2SymbolExtractor::FindComponents(Size page)
{
    const uint64_t maxBoxArea = kBaseBoxArea + kMaxPagesOfBoxes * page.width * page.height;
    uint64_t boxArea = 0;
    for (uint32_t y = 0; y < page.height; ++y)
    {
        const uint8_t* cells = Cell(0, y);
        for (uint32_t x = 0; x < page.width; ++x)
        {
            if (cells[x] != kForeground)
                continue;
            const Rect box = GrowComponent(static_cast<int32_t>(x), static_cast<int32_t>(y));
            boxArea += uint64_t{RectWidth(box)} * RectHeight(box);
            // Checked before TakeComponent spends memory and time on the box.
            if (boxArea > maxBoxArea)
                return kCodecTooLarge;
            RETURN_IF_FAILED(TakeComponent(box));
        }
    }
    return kOk;
}

// Walks depth first and marks cells as it goes. It steps to the first neighbour that is still
// foreground, or goes back along the step noted in the cell. Back at the seed with no such
// neighbour left, it has visited the whole component.
Rect CJbig2SymbolExtractor::GrowComponent(int32_t x, int32_t y)
{
    // The pitch is made signed, since a step up or to the left needs a negative offset.
    const auto offsetOf = [pitch = static_cast<int32_t>(m_pitch)](const Step& step) { return step.y * pitch + step.x; };
    Rect box{x, y, x + 1, y + 1};
    uint8_t* cell = Cell(x, y);
    *cell = kSeed;
    for (;;)
    {
        const Step* onward =
            std::ranges::find_if(kSteps, [&](const Step& step) { return cell[offsetOf(step)] == kForeground; });
        if (onward != std::end(kSteps))
        {
            cell += offsetOf(*onward);
            *cell = static_cast<uint8_t>(kReachedByStep + (onward - kSteps));
            x += onward->x;
            y += onward->y;
            // The top stays as it is: the scan runs row by row, so the seed lies in the
            // component's topmost row.
            box = {std::min(box.left, x), box.top, std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        }
        else if (*cell != kSeed)
        {
            // A cell entered by the step {0, 1}, index 2, holds 5, and 5 - 3 gives that step again
            // to be undone.
            const Step& taken = kSteps[*cell - kReachedByStep];
            cell -= offsetOf(taken);
            x -= taken.x;
            y -= taken.y;
        }
        else
        {
            return box;
        }
    }
}

ResultCode CJbig2SymbolExtractor::TakeComponent(const Rect& box)
{
    const Size size{RectWidth(box), RectHeight(box)};
    Shape shape{0, MakeOwned<CJbig2Bitmap>()};
    if (!shape.bitmap || Failed(shape.bitmap->Create(size)))
        return kCodecOutOfMemory;
    for (uint32_t y = 0; y < size.height; ++y)
    {
        uint8_t* cells = Cell(box.left, box.top + y);
        for (uint32_t x = 0; x < size.width; ++x)
        {
            // The box may also enclose pixels of other components. They are still plain foreground
            // and stay in the map for the scan to find.
            if (cells[x] < kSeed)
                continue;
            cells[x] = kBackground;
            shape.bitmap->SetPixel(x, y);
            ++shape.pixelCount;
        }
    }
    // An equal shape that is already there keeps its number, and the new bitmap is dropped.
    // Finding A, B and A again gives the instances 0, 1 and 0.
    const auto entry = m_shapes.try_emplace(std::move(shape), static_cast<uint32_t>(m_shapes.size())).first;
    m_found.instances.push_back({static_cast<uint32_t>(box.left), static_cast<uint32_t>(box.top), entry->second});
    return kOk;
}

void CJbig2SymbolExtractor::HandOverSymbols()
{
    Vector<uint32_t> sortedPosition(m_shapes.size());
    while (!m_shapes.empty())
    {
        // The keys in a map are const. Extracting the node makes the bitmap movable, and the
        // inversion can no longer upset the order.
        auto entry = m_shapes.extract(m_shapes.begin());
        sortedPosition[entry.mapped()] = static_cast<uint32_t>(m_found.symbols.size());
        if (m_found.inverted)
            entry.key().bitmap->Invert();
        m_found.symbols.push_back(std::move(entry.key().bitmap));
    }
    // If A was found first but sorts after B, sortedPosition is {1, 0}, and the instances of A
    // change from 0 to 1.
    for (SymbolInstance& instance : m_found.instances)
        instance.symbol = sortedPosition[instance.symbol];
}

} // namespace jbig2
