// The converter batches its additions, settles the weights once, halves its way to the threshold and searches by cells.
// Each of those must leave the result as it was: here the same work is done the plain way, a pixel at a time and a
// reduction pass at a time, and the palettes and pixels must agree to the byte.
#include "imaging/colour/colour_cube.h"
#include "imaging/colour/octree.h"
#include "imaging/colour/pixel_converter.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"

#include <bit>
#include <deque>
#include <vector>

using enum PixelFormat;
using test::Bytes;

namespace
{

// The plain tree takes its node limit from the quantizer itself, since folding at another count
// would give another palette.
constexpr uint32_t kMostNodes = COctreeQuantizer::kMostNodes;
constexpr uint32_t kHeaviest = UINT32_MAX - 1; // what any node but the root can weigh at most

struct CubeTestNode : CubeNode<CubeTestNode>
{
};
constexpr uint8_t kMiddle = CubeTestNode::kMiddle; // each channel's, where the root's centre lies

// Every pixel adds its weight to each node that it passes, and the reduction folds every node of the least weight
// until few enough colours are left.
class PlainOctree
{
public:
    // colourCount must cover the AddColour calls to come: it scales the weights so that they do
    // not overflow. For 256 calls std::bit_width gives 9 and the root's shift is 23, so a node on
    // level 1 gains 2^22 a call, 2^30 in all. Each deeper level weighs half as much, until the
    // shift reaches 0.
    void Begin(uint64_t colourCount)
    {
        m_nodes.clear();
        m_depth = kCubeLevels;
        uint32_t shift = 32 - std::min<uint32_t>(std::bit_width(colourCount), 32);
        for (uint32_t& levelShift : m_shifts)
        {
            levelShift = shift;
            shift -= shift != 0;
        }
        m_root = &m_nodes.emplace_back();
        m_root->weight = UINT32_MAX;
        m_nodeCount = 1;
        m_colourCount = 0;
        m_folded = false;
    }

    // The weights grow by one step a call, whatever count is; count goes into the pixels and sums
    // from which the mean is taken.
    void AddColour(RgbQuad colour, uint64_t count)
    {
        Node& leaf = Descend(colour);
        leaf.pixelCount += count;
        leaf.sums[0] += colour.blue * count;
        leaf.sums[1] += colour.green * count;
        leaf.sums[2] += colour.red * count;
    }

    // The limit must be at least 1, since the root cannot be folded and counts as a colour once it
    // holds pixels. Nodes of equal weight fold in the same pass, so fewer colours than the limit
    // may remain.
    void Reduce(uint32_t limit)
    {
        uint32_t least = 1;
        while (m_colourCount > limit)
        {
            // A pass counts and weighs a node before folding it, so after a folding pass both
            // figures still include what was folded. The next pass then runs with the same
            // threshold, finds nothing that light, and yields the true count and the next weight.
            // With 4 as the least weight and 9 as the next, the thresholds run 1, 4, 4, 9.
            const uint32_t threshold = std::exchange(least, kHeaviest);
            m_colourCount = 0;
            ReducePass(*m_root, threshold, least);
        }
    }

    // Overwrites the weights with palette indices, so nothing can be added or reduced afterwards.
    // The palette must outlive the calls of FindNearest, which read it through m_palette.
    uint32_t ExtractPalette(Palette& palette)
    {
        m_colourCount = 0;
        Extract(*m_root, palette);
        m_palette = &palette;
        return m_colourCount;
    }

    // Not a search of the whole palette: where the colour's own octant has a child, its siblings
    // are not tried. A nearer entry across the octant's border can thus be passed over, and the
    // converter has to pass it over too.
    uint8_t FindNearest(RgbQuad colour) const
    {
        uint32_t best = UINT32_MAX;
        uint8_t index = 0;
        Search(*m_root, colour, best, index);
        return index;
    }

    bool HasFolded() const { return m_folded; }

private:
    // A node weighs at least as much as any of its children, since each colour passes the parent
    // too and the shift does not grow with depth. A child therefore folds no later than its
    // parent, and no fold cuts off a subtree that still holds pixels.
    struct Node
    {
        Node* parent = nullptr;
        std::array<Node*, 8> children{};
        uint32_t octant = 0;
        uint32_t level = 0;
        RgbQuad centre = GrayEntry(kMiddle);
        uint32_t weight = 0; // the palette index once extracted
        uint64_t pixelCount = 0;
        std::array<uint64_t, 3> sums{};
    };

    // Red gives bit 0, green bit 1 and blue bit 2, set when the channel is at or above the centre.
    // Against a centre of 128, red 200, green 50 and blue 128 give 1 + 4 = 5. Descend moves a
    // child's centre by the same bits.
    static uint32_t OctantOf(const Node& node, RgbQuad colour)
    {
        return (colour.red >= node.centre.red) | (colour.green >= node.centre.green) << 1 |
               (colour.blue >= node.centre.blue) << 2;
    }

    Node& Descend(RgbQuad colour)
    {
        // Tested once a colour, before the walk, so the colour that passes the limit is still
        // stored whole and the next call folds. m_depth drops after the fold because ReduceDeepest
        // picks its nodes by it.
        if (m_nodeCount > kMostNodes)
        {
            ReduceDeepest(*m_root);
            --m_depth;
        }
        Node* node = m_root;
        for (uint32_t level = 1; level <= m_depth; ++level)
        {
            const uint32_t octant = OctantOf(*node, colour);
            if (!node->children[octant])
            {
                const int offset = kMiddle >> level;
                const auto moved = [&](uint8_t channel, uint32_t bit) {
                    return static_cast<uint8_t>(octant & bit ? channel + offset : channel - offset);
                };
                Node& child = m_nodes.emplace_back();
                child = {.parent = node, .octant = octant, .level = level};
                child.centre = {moved(node->centre.blue, 4), moved(node->centre.green, 2), moved(node->centre.red, 1)};
                node->children[octant] = &child;
                ++m_nodeCount;
                // Leaves that ReduceDeepest folds are not taken off again, so after it this is an
                // upper bound. Reduce uses it to decide whether to start; its passes count afresh.
                m_colourCount += level == m_depth;
            }
            node = node->children[octant];
            node->weight += 1u << m_shifts[level];
        }
        return *node;
    }

    // The weight is not handed on, as the parent gained its own when the same colours passed it.
    // The node is merely unlinked and stays in the deque, whose elements keep their addresses,
    // until Begin.
    void Fold(Node& node)
    {
        Node& parent = *node.parent;
        parent.children[node.octant] = nullptr;
        parent.pixelCount += node.pixelCount;
        for (size_t channel = 0; channel < node.sums.size(); ++channel)
            parent.sums[channel] += node.sums[channel];
        --m_nodeCount;
        m_folded = true;
    }

    void ReduceDeepest(Node& node)
    {
        for (Node* child : node.children)
        {
            if (!child)
                continue;
            ReduceDeepest(*child);
            if (child->level == m_depth)
                Fold(*child);
        }
    }

    void ReducePass(Node& node, uint32_t threshold, uint32_t& least)
    {
        for (Node* child : node.children)
        {
            if (child)
                ReducePass(*child, threshold, least);
        }
        m_colourCount += node.pixelCount != 0;
        least = std::min(least, node.weight);
        if (&node != m_root && node.weight <= threshold)
            Fold(node);
    }

    void Extract(Node& node, Palette& palette)
    {
        // Children come before their node, which fixes the order of the palette and so the indices
        // that the rows must match.
        for (Node* child : node.children)
        {
            if (child)
                Extract(*child, palette);
        }
        if (node.pixelCount == 0)
            return;
        // Rounds to the nearest level, halves upwards: one pixel of 76 and one of 79 give (155 +
        // 1) / 2 = 78.
        const auto mean = [&](size_t channel) {
            return static_cast<uint8_t>((node.sums[channel] + node.pixelCount / 2) / node.pixelCount);
        };
        palette[m_colourCount] = {mean(0), mean(1), mean(2), kOpaque};
        node.weight = m_colourCount++;
    }

    void Search(const Node& node, RgbQuad colour, uint32_t& best, uint8_t& index) const
    {
        if (const Node* own = node.children[OctantOf(node, colour)])
            Search(*own, colour, best, index);
        else
        {
            for (const Node* child : node.children)
            {
                if (child)
                    Search(*child, colour, best, index);
            }
        }
        if (node.pixelCount == 0)
            return;
        const uint32_t distance = ColorDistance(colour, (*m_palette)[node.weight]);
        // Only a strictly smaller distance wins, so the entry met first keeps a tie; children are
        // met before their node.
        if (distance < best)
        {
            best = distance;
            index = static_cast<uint8_t>(node.weight);
        }
    }

    std::deque<Node> m_nodes;
    Node* m_root = nullptr;
    std::array<uint32_t, kCubeLevels + 1> m_shifts{};
    uint32_t m_depth = kCubeLevels;
    uint32_t m_nodeCount = 0;
    uint32_t m_colourCount = 0;
    bool m_folded = false;
    const Palette* m_palette = nullptr;
};

// Floyd-Steinberg in sixteenths, serpentine, with whole numbers for the errors.
template <typename Nearest>
std::vector<uint8_t> Diffused(const std::vector<RgbQuad>& colours, uint32_t width, const Palette& palette,
                              Nearest nearest)
{
    using Error = std::array<int32_t, 3>;
    const auto height = static_cast<uint32_t>(colours.size() / width);
    // Entry x + 1 belongs to column x. The spares take the errors that fall off the row's ends and
    // are not read.
    std::vector<Error> below(width + 2); // a spare at each end
    std::vector<uint8_t> indices(colours.size());
    for (uint32_t y = 0; y < height; ++y)
    {
        const bool leftToRight = y % 2 == 0;
        const int32_t direction = leftToRight ? 1 : -1;
        Error ahead{};
        Error belowAhead{};
        for (int32_t x = leftToRight ? 0 : static_cast<int32_t>(width) - 1, left = width; left != 0;
             --left, x += direction)
        {
            const RgbQuad source = colours[size_t{y} * width + x];
            const Error levels = {source.blue, source.green, source.red};
            Error corrected;
            // The division cuts towards zero, so the rounding is uneven: an error of 10 moves the
            // next pixel by (70 + 8) / 16 = 4, one of -10 by (-70 + 8) / 16 = -3. The error passed
            // on is measured from the clamped value, so what the clamp cuts off is lost.
            for (size_t c = 0; c < 3; ++c)
                corrected[c] = std::clamp(levels[c] + (below[x + 1][c] + ahead[c] + 8) / 16, 0, int32_t{UINT8_MAX});
            const uint8_t index =
                nearest(RgbQuad{static_cast<uint8_t>(corrected[0]), static_cast<uint8_t>(corrected[1]),
                                static_cast<uint8_t>(corrected[2])});
            indices[size_t{y} * width + x] = index;
            const Error entry = {palette[index].blue, palette[index].green, palette[index].red};
            for (size_t c = 0; c < 3; ++c)
            {
                const int32_t error = corrected[c] - entry[c];
                ahead[c] = 7 * error;
                below[x + 1 - direction][c] += 3 * error;
                // The old value was used up for this pixel, so it is replaced, not added to, or
                // errors from the row above would reach a second row. It gets 5 parts of this
                // error and the one part that the previous pixel left in belowAhead; the next
                // pixel adds its 3.
                below[x + 1][c] = 5 * error + belowAhead[c];
                belowAhead[c] = error;
            }
        }
    }
    return indices;
}

struct Indexing
{
    Palette palette{};
    uint32_t count = 0;
    Bytes rows; // of the destination's format, without padding beyond whole bytes
};

Bytes Packed(const std::vector<uint8_t>& indices, uint32_t width, PixelFormat format)
{
    if (format == Indexed)
        return Bytes(indices.begin(), indices.end());
    const uint32_t rowBytes = (width + 7) / 8;
    Bytes rows(indices.size() / width * rowBytes);
    // The first pixel takes the highest bit. With a width of 10 a row has 2 bytes, and pixel 13,
    // column 3 of row 1, goes to bit 4 of byte 2.
    for (size_t i = 0; i < indices.size(); ++i)
        rows[i / width * rowBytes + i % width / 8] |= (indices[i] & 1) << (7 - i % width % 8);
    return rows;
}

std::vector<RgbQuad> ColoursOf(const PageInfo& page)
{
    const Bytes bgra = test::BgraOf(page);
    std::vector<RgbQuad> colours(bgra.size() / 4);
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = {bgra[4 * i], bgra[4 * i + 1], bgra[4 * i + 2]};
    return colours;
}

// True-colour sources add every pixel; indexed and grey ones add each value that occurs, with its count, unless few
// enough occur to be kept as they are.
Indexing PlainlyIndexed(const PageInfo& source, PixelFormat format, bool dither, uint32_t limit)
{
    const uint32_t width = source.Width();
    std::vector<RgbQuad> colours = ColoursOf(source);
    std::vector<uint8_t> indices(colours.size());
    Indexing result;
    PlainOctree octree;
    if (IsTrueColour(source.format))
    {
        octree.Begin(colours.size());
        for (const RgbQuad colour : colours)
            octree.AddColour(colour, 1);
    }
    else
    {
        const Bytes pixels = test::PixelsOf(source);
        const uint32_t step = BytesPerPixel(source.format);
        std::array<uint64_t, kPaletteSize> histogram{};
        for (size_t i = 0; i < colours.size(); ++i)
            ++histogram[pixels[i * step]];
        // The values that occur are renumbered in ascending order, so 3, 7 and 9 become 0, 1 and
        // 2. Dithering has no effect on this path.
        if (kPaletteSize - static_cast<uint32_t>(std::ranges::count(histogram, 0u)) <= limit)
        {
            std::array<uint8_t, kPaletteSize> kept{};
            for (uint32_t value = 0; value < kPaletteSize; ++value)
            {
                if (histogram[value] == 0)
                    continue;
                kept[value] = static_cast<uint8_t>(result.count);
                result.palette[result.count++] = source.palette[value];
            }
            for (size_t i = 0; i < colours.size(); ++i)
                indices[i] = kept[pixels[i * step]];
            result.rows = Packed(indices, width, format);
            return result;
        }
        // There is one call for each value that occurs, not for each pixel, so the palette's size
        // bounds the calls.
        octree.Begin(kPaletteSize);
        for (uint32_t value = 0; value < kPaletteSize; ++value)
        {
            if (histogram[value] != 0)
                octree.AddColour(source.palette[value], histogram[value]);
        }
    }
    octree.Reduce(limit);
    result.count = octree.ExtractPalette(result.palette);

    const auto nearest = [&](RgbQuad colour) { return octree.FindNearest(colour); };
    // The exact lookup counts on each source colour having its own palette entry, which a fold
    // would undo by averaging.
    if (IsTrueColour(source.format) && !octree.HasFolded())
    {
        for (size_t i = 0; i < colours.size(); ++i)
        {
            const auto entry = std::find_if(result.palette.begin(), result.palette.begin() + result.count,
                                            [&](RgbQuad e) { return SameColour(e, colours[i]); });
            indices[i] = static_cast<uint8_t>(entry - result.palette.begin());
        }
    }
    else if (dither)
        indices = Diffused(colours, width, result.palette, nearest);
    else
        std::ranges::transform(colours, indices.begin(), nearest);
    result.rows = Packed(indices, width, format);
    return result;
}

Indexing Converted(const PageInfo& source, PixelFormat format, bool dither, uint32_t limit)
{
    PageInfo destination;
    destination.SetFormat(format);
    // Goes in as the most colours allowed and is read back below as the number used.
    destination.header.biClrUsed = limit;
    PageOpList list;
    const PageOp options[] = {PaletteModeOp(PaletteMode::Optimal), DitherOp(dither)};
    REQUIRE(list.Assign(options));
    CPixelConverter converter;
    ProgressRecord silent;
    REQUIRE_OK(converter.PixelConverter_Begin(source, destination, &list));
    REQUIRE_OK(converter.PixelConverter_Prepare(silent));

    const uint32_t width = source.Width();
    const size_t rowBytes = (size_t{width} * destination.header.biBitCount + 7) / 8;
    Indexing result;
    result.rows.resize(rowBytes * source.Height());
    for (size_t y = 0; y < source.Height(); ++y)
    {
        uint8_t* const row = &result.rows[y * rowBytes];
        REQUIRE_OK(converter.PixelConverter_ConvertRow(row));
        // With a width of 61 the last byte holds 5 pixels, and the low byte of 0xFF00 >> 5 is
        // 0xF8, which keeps just those. Packed leaves the other bits zero.
        if (format == Mono && width % 8 != 0)
            row[rowBytes - 1] &= static_cast<uint8_t>(0xFF00 >> width % 8); // what lies beyond the last pixel
    }
    result.palette = destination.palette;
    result.count = destination.header.biClrUsed;
    return result;
}

void CheckAsPlain(const char* picture, const PageInfo& source, PixelFormat format, bool dither, uint32_t limit)
{
    CAPTURE(picture);
    CAPTURE(format);
    CAPTURE(dither);
    CAPTURE(limit);
    const Indexing expected = PlainlyIndexed(source, format, dither, limit);
    const Indexing converted = Converted(source, format, dither, limit);
    REQUIRE(converted.count == expected.count);
    CHECK(std::equal(expected.palette.begin(), expected.palette.begin() + expected.count, converted.palette.begin()));
    CHECK(converted.rows == expected.rows);
}

// Pixels drawn from a few colours, some far more often than others, so that weights tie.
OwnedPage FewColours(uint32_t width, uint32_t height, uint32_t colours, uint32_t seed, PixelFormat format = Bgr24)
{
    const Bytes table = test::RandomBytes(size_t{colours} * 3, seed);
    const Bytes picks = test::RandomBytes(size_t{width} * height * 2, seed + 1);
    const uint32_t step = BytesPerPixel(format);
    Bytes pixels(size_t{width} * height * step, UINT8_MAX);
    for (size_t i = 0; i < size_t{width} * height; ++i)
    {
        const uint32_t pick = (picks[2 * i] * 256u + picks[2 * i + 1]) % colours;
        // Picks that 3 does not divide are piled onto the low entries: 100 becomes 14, while 99
        // stays. Of 300 colours, 0 to 42 and the multiples of 3 above them can occur, 128 in all.
        const uint32_t piled = pick % 3 == 0 ? pick : pick / 7;
        std::copy_n(&table[size_t{piled} * 3], 3, &pixels[i * step]);
    }
    return test::MakePage(width, height, format, pixels);
}

// Noise folds the tree's deepest level again and again, down to where the sums of its leaves are kept in a table of
// cubes. Below it, rows of two colours of one such cube bring more pixels into it than a word of that table holds,
// and the mean of the two tells whether every pixel was counted.
OwnedPage NoiseThenTwoColours(uint32_t width, uint32_t noiseRows, uint32_t flatRows, uint32_t seed)
{
    constexpr uint8_t kFirst = 76;
    // 76 to 79 are the four levels of one cube of side 4, as 76 / 4 and 79 / 4 both give 19.
    constexpr uint8_t kSecond = 79;
    const size_t flatStart = size_t{width} * noiseRows * 3;
    // Of 100 flat rows, 60 get the first colour and 40 the second. At a width of 1000 that is
    // 60,000 and 40,000 pixels, more than 16 bits can count, with a mean of 77.2 before any noise
    // in the same cube.
    const size_t secondStart = flatStart + size_t{width} * (flatRows * 3 / 5) * 3;
    Bytes pixels = test::RandomBytes(size_t{width} * (noiseRows + flatRows) * 3, seed);
    std::fill(pixels.begin() + flatStart, pixels.begin() + secondStart, kFirst);
    std::fill(pixels.begin() + secondStart, pixels.end(), kSecond);
    return test::MakePage(width, noiseRows + flatRows, Bgr24, pixels);
}

} // namespace

TEST_CASE("Indexing chooses and maps the colours that a plain octree does, pass by pass")
{
    // Widths of 61, 97 and 90 leave 5, 1 and 2 pixels in the last byte of a Mono row, while 256
    // and 600 fill it.
    const struct
    {
        const char* name;
        OwnedPage page;
    } pictures[] = {
        {"noise", test::NoisePage(61, 40, Bgr24)},
        {"few colours, tied weights", FewColours(97, 61, 300, 5)},
        {"many colours", FewColours(256, 200, 5000, 9)},
        {"many colours with alpha", FewColours(256, 200, 5000, 11, Bgra32)},
        {"more nodes than the octree keeps", test::NoisePage(600, 500, Bgr24, 21)},
        {"indexed noise", test::NoisePage(90, 70, Indexed, 31)},
        {"grey noise", test::NoisePage(90, 70, Gray, 33)},
        {"indexed, few values", FewColours(90, 70, 40, 37, Indexed)},
    };
    for (const auto& [name, page] : pictures)
    {
        for (const bool dither : {true, false})
        {
            CheckAsPlain(name, page->info, Indexed, dither, kPaletteSize);
            CheckAsPlain(name, page->info, Mono, dither, 2);
        }
    }
}

TEST_CASE("Indexing to fewer colours than a format holds reduces as a plain octree does")
{
    const OwnedPage noise = test::NoisePage(200, 100, Bgr24, 51);
    const OwnedPage few = FewColours(256, 200, 5000, 53);
    const OwnedPage indexed = FewColours(90, 70, 200, 55, Indexed);
    // A limit of 1 folds until a single entry is left, so every index must come out as 0.
    for (const uint32_t limit : {1u, 3u, 16u, 100u, 255u})
    {
        for (const bool dither : {true, false})
        {
            CheckAsPlain("noise", noise->info, Indexed, dither, limit);
            CheckAsPlain("many colours", few->info, Indexed, dither, limit);
            CheckAsPlain("indexed", indexed->info, Indexed, dither, limit);
        }
    }
}

TEST_CASE("Indexing a picture whose tree folds its deepest level twice matches a plain octree")
{
    const OwnedPage page = NoiseThenTwoColours(1000, 200, 100, 61);
    CheckAsPlain("noise, then two colours", page->info, Indexed, false, kPaletteSize);
}
