/*
 * Turns a page's level and matrix tags into state that maps each raw pixel to a display colour.
 * DngRaw_Setup must succeed first: it reads both sets of levels, checks them against each other
 * and builds one combined matrix. ColourOf then divides and indexes by these without checking
 * again, and DngRaw_ConvertRow applies it along a row through the state that the row layout points
 * to.
 */
#include "imaging/formats/tiff/pixels/dng_raw.h"

#include "imaging/formats/tiff/pixels/cie_colour.h"
#include "imaging/formats/tiff/structure/tree.h"

#include <cmath>

namespace
{

// No camera comes near this. A matrix that is singular but for rounding exceeds it by far.
constexpr double kMaxWeight = 1e9;

const TiffTagEntry* FindColourMatrix(const TiffDirectory& directory)
{
    // The page comes before its parent, which may be null. DNG files often keep the raw image in a
    // child directory and the colour tags above it.
    for (const TiffDirectory* holder : {&directory, TiffTree_Parent(directory)})
    {
        for (const TiffTag tag : {TiffTag::ColorMatrix1, TiffTag::ColorMatrix2})
        {
            if (const TiffTagEntry* entry = holder ? TiffDirectory_FindEntry(*holder, tag) : nullptr)
                return entry;
        }
    }
    return nullptr;
}

// Levels may be integers or fractions, which are truncated.
ResultCode ReadLevels(const TiffTagEntry& entry, const TiffStorage& file, std::span<uint32_t> levels)
{
    CArray<double> reals;
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(reals.Resize(levels.size())));
    TiffValueCount read = TiffTagEntry_ReadDoubles(entry, reals.Span(), file);
    if (read.result == kTiffWrongFieldType)
        read = TiffTagEntry_ReadU32(entry, levels, file);
    else
        std::ranges::transform(reals, levels.begin(),
                               [](double level) { return level > 0 ? std::min<double>(level, UINT32_MAX) : 0; });
    // A single level serves all samples and pattern cells. Any other incomplete count is refused,
    // so no level is left unread.
    if (read.count == 1)
        std::fill(levels.begin() + 1, levels.end(), levels.front());
    return read.count == 1 || read.count == levels.size() ? kOk : kTiffUnsupportedColourSpace;
}

} // namespace

ResultCode DngRawState::DngRaw_Setup(const TiffDirectory& directory)
{
    RETURN_IF_FAILED(ReadBlackLevels(directory));
    RETURN_IF_FAILED(ReadWhiteLevels(directory));
    // Black levels lie in groups of three, so i % kSamples finds the white level of the same
    // sample. Black below white keeps the divisor in ColourOf above zero.
    for (uint32_t i = 0; i < m_black.Count(); ++i)
    {
        if (m_black[i] >= m_white[i % kSamples])
            return kTiffUnsupportedColourSpace;
    }
    return BuildMatrix(directory);
}

RgbQuad DngRawState::ColourOf(const uint8_t* pixel, const TiffRowLayout& layout, uint32_t x, uint32_t y) const
{
    // In a 2 by 2 pattern, x = 3 and y = 5 give cell 1 * 2 + 1 = 3, whose levels start at index 9.
    const uint32_t* black = &m_black[(y % m_repeatRows * m_repeatColumns + x % m_repeatColumns) * kSamples];
    double shares[kSamples];
    // Raising the word to black first keeps the unsigned difference from wrapping. With black 100
    // and white 1100, a word of 600 gives 0.5 and one of 50 gives 0.
    for (uint32_t i = 0; i < kSamples; ++i)
        shares[i] = static_cast<double>(std::max<uint32_t>(layout.Word(pixel, i), black[i]) - black[i]) /
                    (m_white[i] - black[i]);
    const auto channel = [&](uint32_t row) {
        const double* weights = m_matrix[row];
        return TiffLevel(weights[0] * shares[0] + weights[1] * shares[1] + weights[2] * shares[2]);
    };
    return {channel(2), channel(1), channel(0)};
}

ResultCode DngRawState::ReadBlackLevels(const TiffDirectory& directory)
{
    const TiffTagEntry* entry = TiffDirectory_FindEntry(directory, TiffTag::BlackLevel);
    uint16_t repeat[2] = {1, 1};
    if (entry && entry->count > 1)
        directory.Read(TiffTag::BlackLevelRepeatDim, TiffTagEntry_ReadU16, repeat);
    m_repeatRows = std::max<uint32_t>(repeat[0], 1);
    m_repeatColumns = std::max<uint32_t>(repeat[1], 1);

    const uint64_t count = uint64_t{m_repeatRows} * m_repeatColumns * kSamples;
    // Checked before the resize, so a huge repeat cannot ask for more memory than the stored
    // levels account for.
    if (entry && entry->count > 1 && count > TiffTagEntry_StoredCount(*entry, directory.file))
        return kTiffUnsupportedColourSpace;
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(m_black.Resize(count)));
    return entry ? ReadLevels(*entry, directory.file, m_black.Span()) : kOk;
}

ResultCode DngRawState::ReadWhiteLevels(const TiffDirectory& directory)
{
    m_white.fill(UINT16_MAX);
    const TiffTagEntry* entry = TiffDirectory_FindEntry(directory, TiffTag::WhiteLevel);
    return entry ? ReadLevels(*entry, directory.file, m_white) : kOk;
}

ResultCode DngRawState::BuildMatrix(const TiffDirectory& directory)
{
    double values[kSamples * kSamples];
    const TiffTagEntry* entry = FindColourMatrix(directory);
    if (!entry || TiffTagEntry_ReadDoubles(*entry, values, directory.file).count != std::size(values))
        return kTiffUnsupportedColourSpace;

    DoubleMatrix camera; // from XYZ, until it is inverted
    DoubleMatrix display;
    if (!camera.Init(kSamples, kSamples, values) || !display.Init(kSamples, kSamples, kXyzToLinearSrgb))
        return kTiffOutOfMemory;
    display.Scale(UINT8_MAX);
    if (!camera.Decompose())
        return kTiffUnsupportedColourSpace;
    // Decompose has already caught a singular matrix, so only memory can fail here. The product
    // leads from camera through XYZ to display.
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(camera.Invert() && m_matrix.AssignProduct(display, camera)));
    for (uint32_t row = 0; row < kSamples; ++row)
    {
        // The comparison is false for NaN too, so that is refused as well.
        if (!std::all_of(m_matrix[row], m_matrix[row] + kSamples, [](double w) { return std::abs(w) < kMaxWeight; }))
            return kTiffUnsupportedColourSpace;
    }
    return kOk;
}

void DngRaw_ConvertRow(const TiffRow& row, const TiffRowLayout& layout)
{
    uint32_t x = row.left;
    TiffConvertColours(row, layout,
                       [&](const uint8_t* pixel) { return layout.dng->ColourOf(pixel, layout, x++, row.top); });
}
