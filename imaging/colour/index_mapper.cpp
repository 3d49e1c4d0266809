/*
 * Settles the palette in Prepare and then turns source rows into indices in MapRow. Prepare looks
 * for the cheapest way that serves: a map from the source's pixel values, exact look-ups, a search
 * for each pixel, or diffusion. It leaves its choice in m_method and the tables behind it, so it
 * must have succeeded before the first MapRow. Optimal palettes come from the source's own entries
 * or from the octree, others from the caller.
 */
#include "imaging/colour/index_mapper.h"

#include "imaging/colour/colour_bits.h"
#include "imaging/pixels/rows.h"

namespace
{

// Calls `body` with each row of the page, and reports every one.
template <typename Body>
ResultCode ScanRows(const PageInfo& page, ProgressRecord& record, Body body)
{
    MovingLock row(*page.frame, LockFlags::Read);
    ScopedProgress progress(record, page.Height(), 1);
    for (uint32_t y = 0; y < page.Height(); ++y)
    {
        RETURN_IF_FAILED(row.MoveToRow(y));
        RETURN_IF_FAILED(body(row.data));
        RETURN_IF_FAILED(progress.StepOrAbort());
    }
    return kOk;
}

// Adds up the distances of both pairings. A tie does not count as better, so the straight order
// stays.
bool FitsBetterInverted(const Palette& source, const Palette& destination)
{
    return ColorDistance(source[0], destination[0]) + ColorDistance(source[1], destination[1]) >
           ColorDistance(source[0], destination[1]) + ColorDistance(source[1], destination[0]);
}

} // namespace

uint32_t CIndexMapper::PassCount() const
{
    if (m_mode != PaletteMode::Optimal || m_source.format == PixelFormat::Mono)
        return 0;
    // True colour reports its first scan and the octree's reduction; an indexed source reports
    // only the count of its values.
    return IsTrueColour(m_source.format) ? 2 : 1;
}

uint32_t CIndexMapper::ColourLimit() const
{
    // The same header field later receives the real number of colours, so the limit has to be read
    // before that.
    const uint32_t capacity = PaletteCapacity(m_destination.format);
    const uint32_t allowed = m_destination.header.biClrUsed;
    return allowed == 0 ? capacity : std::min(allowed, capacity);
}

ResultCode CIndexMapper::Prepare(ProgressRecord& progress)
{
    if (m_source.format == PixelFormat::Mono)
    {
        PrepareForMono();
        return kOk;
    }

    if (m_mode != PaletteMode::Optimal)
        RETURN_IF_FAILED(m_tree.PaletteTree_Build(m_destination.palette, m_destination.header.biClrUsed));
    else if (IsTrueColour(m_source.format))
    {
        RETURN_IF_FAILED(QuantizePixels(progress));
        // Until something is folded, each colour has an entry of its own. Every pixel is then
        // matched without error, which leaves nothing to dither. After a fold, entries are means,
        // and IndexOf would meet colours that were never added.
        if (!m_octree.HasFolded() && BuildExactMap())
            return kOk;
    }
    else
    {
        Histogram histogram{};
        RETURN_IF_FAILED(CountValues(histogram, progress));
        // With 240 counters at 0, 16 values are in use, which a limit of 16 still lets through
        // unchanged. Dithering is skipped here too.
        if (kPaletteSize - static_cast<uint32_t>(std::ranges::count(histogram, 0u)) <= ColourLimit())
        {
            KeepUsedEntries(histogram);
            return kOk;
        }
        RETURN_IF_FAILED(QuantizeEntries(histogram));
    }
    return PrepareSearch();
}

// m_method stays ByteMap. On a given Indexed palette both source colours may end at one entry, but
// a given Mono palette gets at most a swap, so the two values stay apart.
void CIndexMapper::PrepareForMono()
{
    const Palette& source = m_source.palette;
    Palette& destination = m_destination.palette;
    uint32_t& count = m_destination.header.biClrUsed;
    m_map = {0, 1};
    if (m_mode == PaletteMode::Optimal)
    {
        count = PaletteCapacity(PixelFormat::Mono);
        std::copy_n(source.begin(), count, destination.begin());
    }
    else if (m_destination.format == PixelFormat::Indexed)
        m_map = {Palette_NearestWithDistance(destination, count, source[0]).index,
                 Palette_NearestWithDistance(destination, count, source[1]).index};
    else if (count == PaletteCapacity(PixelFormat::Mono) && FitsBetterInverted(source, destination))
        m_map = {1, 0};
}

ResultCode CIndexMapper::CountValues(Histogram& histogram, ProgressRecord& progress) const
{
    const uint32_t step = BytesPerPixel(m_source.format);
    return ScanRows(m_source, progress, [&](const uint8_t* row) {
        // Counts the byte that MapRow later looks up in m_map, so both must step through a row
        // alike.
        for (uint32_t left = m_source.Width(); left != 0; --left, row += step)
            ++histogram[*row];
        return kOk;
    });
}

void CIndexMapper::KeepUsedEntries(const Histogram& histogram)
{
    uint32_t count = 0;
    for (uint32_t value = 0; value < kPaletteSize; ++value)
    {
        if (histogram[value] == 0)
            continue;
        // Closes the gaps in ascending order: if only 3, 7 and 200 occur, they become 0, 1 and 2.
        // Unused values keep 0, which no pixel asks for.
        m_map[value] = static_cast<uint8_t>(count);
        m_destination.palette[count++] = m_source.palette[value];
    }
    m_destination.header.biClrUsed = count;
}

ResultCode CIndexMapper::QuantizeEntries(const Histogram& histogram)
{
    if (!m_octree.Octree_Begin(kCubeLevels, kPaletteSize))
        return kImgOutOfMemory;
    for (uint32_t value = 0; value < kPaletteSize; ++value)
    {
        // The count weighs the entry's share in a mean colour, but the weight that decides what
        // folds first grows by just 1 for each entry. So the tree is begun for 256 additions, not
        // for the number of pixels.
        if (histogram[value] != 0 && !m_octree.Octree_AddColor(m_source.palette[value], histogram[value]))
            return kImgOutOfMemory;
    }
    ProgressRecord silent;
    return TakeOctreePalette(silent);
}

ResultCode CIndexMapper::QuantizePixels(ProgressRecord& progress)
{
    const uint32_t width = m_source.Width();
    const uint32_t step = BytesPerPixel(m_source.format);
    // Widened first, since 70000 by 70000 pixels would overflow 32 bits.
    if (!m_octree.Octree_Begin(kCubeLevels, uint64_t{width} * m_source.Height()))
        return kImgOutOfMemory;
    // This scan only finds the cubes and the depth at which they fit. The second can then add each
    // pixel at a depth that no longer changes.
    RETURN_IF_FAILED(ScanRows(m_source, progress, [&](const uint8_t* row) {
        return m_octree.Octree_GrowForPixels(row, width, step) ? kOk : kImgOutOfMemory;
    }));
    // The second scan reads the rows as the first did and is over in a fraction of its time, so its rows go
    // unreported.
    ProgressRecord silent;
    RETURN_IF_FAILED(ScanRows(m_source, silent, [&](const uint8_t* row) {
        m_octree.Octree_AddGrownPixels(row, width, step);
        return kOk;
    }));
    return TakeOctreePalette(progress);
}

ResultCode CIndexMapper::TakeOctreePalette(ProgressRecord& progress)
{
    RETURN_IF_FAILED(m_octree.Octree_Reduce(ColourLimit(), progress));
    m_destination.header.biClrUsed = m_octree.Octree_ExtractPalette(m_destination.palette);
    // Extraction answers 0 when its search could not be set up.
    return m_destination.header.biClrUsed != 0 ? kOk : kImgOutOfMemory;
}

// Only a short cut: without it the search finds the same entries.
bool CIndexMapper::BuildExactMap()
{
    m_exact = MakeOwned<CExactColorMap>();
    if (!m_exact)
        return false;
    // The map numbers colours as they come, so palette order makes entry 5 the sixth colour,
    // number 6, and IndexOf answers 5. At most 256 entries need at most 256 tables a level, so
    // none is refused.
    for (const RgbQuad entry : std::span(m_destination.palette).first(m_destination.header.biClrUsed))
        m_exact->ExactColorMap_Add(entry);
    m_method = Method::Exact;
    return true;
}

ResultCode CIndexMapper::PrepareSearch()
{
    // Diffusion changes a colour by its neighbours' errors, so even an indexed source then needs a
    // search for each pixel. Without it, one search for each source entry fills m_map, and
    // m_method stays ByteMap.
    if (m_dither)
    {
        m_method = Method::Diffusion;
        return m_diffuser.Begin(m_source.Width()) ? kOk : kImgOutOfMemory;
    }
    if (IsTrueColour(m_source.format))
        m_method = Method::Nearest;
    else
        std::ranges::transform(m_source.palette, m_map.begin(), [&](RgbQuad entry) { return FindNearest(entry); });
    return kOk;
}

[[gnu::always_inline]] inline uint8_t CIndexMapper::FindNearest(RgbQuad colour)
{
    // Only the tree that belongs to the mode has been built.
    return m_mode == PaletteMode::Optimal ? m_octree.Octree_FindNearest(colour)
                                          : m_tree.PaletteTree_FindNearest(colour);
}

[[gnu::always_inline]] inline RgbQuad CIndexMapper::NearestEntry(RgbQuad colour)
{
    return m_mode == PaletteMode::Optimal ? m_octree.NearestEntry(colour) : m_tree.NearestEntry(colour);
}

template <typename ColourAt>
void CIndexMapper::MapColours(uint32_t y, uint8_t* indices, ColourAt colourAt)
{
    // Each way of finding an index gets a loop of its own, so the method is tested once a row and
    // not for each pixel.
    const auto mapEach = [&](auto indexOf) {
        for (uint32_t x = 0, width = m_source.Width(); x < width; ++x)
            indices[x] = indexOf(colourAt(x));
    };
    const auto nearest = [this](RgbQuad colour) { return FindNearest(colour); };
    // Odd rows run from right to left. The diffuser holds the errors of the row before, which is
    // why rows must come in order.
    if (m_method == Method::Diffusion)
        m_diffuser.DiffuseRow(indices, y % 2 != 0, colourAt, [this](RgbQuad colour) { return NearestEntry(colour); });
    else if (m_method == Method::Exact)
        mapEach([this](RgbQuad colour) { return m_exact->IndexOf(colour); });
    else
        mapEach(nearest);
}

void CIndexMapper::MapRow(uint32_t y, const uint8_t* source, uint8_t* indices)
{
    const uint32_t width = m_source.Width();
    const size_t step = BytesPerPixel(m_source.format);
    // Tested before the method, which is ByteMap for Mono too: the other loop would take whole
    // bytes for pixels. Further down, an indexed source reaches MapColours only when it is
    // dithered.
    if (m_source.format == PixelFormat::Mono)
    {
        for (uint32_t x = 0; x < width; ++x)
            indices[x] = m_map[BitAt(source, x)];
    }
    else if (m_method == Method::ByteMap)
    {
        for (uint32_t x = 0; x < width; ++x)
            indices[x] = m_map[source[x * step]];
    }
    else if (IsTrueColour(m_source.format))
        MapColours(y, indices, [=](size_t x) { return ColourOfPixel(source + x * step); });
    else
        MapColours(y, indices, [&](size_t x) { return m_source.palette[source[x * step]]; });
}
