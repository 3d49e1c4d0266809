/*
 * Condenses the tags of a directory into the picture's description and derives the pixel format of
 * the page from it. Parsing runs once per directory, guarded by the Parsed flag, and fills in
 * defaults for missing tags. The samples come before the alpha channel, and the dimensions before
 * the tiling, because the later steps calculate with the earlier results.
 */
#include "imaging/formats/tiff/structure/image_info.h"

#include "imaging/formats/tiff/structure/directory.h"

#include <numeric>

namespace
{

constexpr uint32_t kMaxListedSamples = 64;
constexpr uint32_t kMaxExtraSamples = 16;

// The fallback serves only a missing tag; a value that is present is cut to its low 16 bits.
uint16_t ShortOf(const TiffDirectory& directory, TiffTag tag, uint16_t fallback)
{
    return static_cast<uint16_t>(directory.Scalar(tag).value_or(fallback));
}

// Samples that the tag leaves out are as wide as the first.
void ParseSamples(const TiffDirectory& directory, TiffImageInfo& info)
{
    const uint32_t samples = ShortOf(directory, TiffTag::SamplesPerPixel, 1);
    uint16_t bits[kMaxListedSamples] = {};
    const uint32_t count =
        directory.Read(TiffTag::BitsPerSample, TiffTagEntry_ReadU16, {bits, std::min(samples, kMaxListedSamples)});
    // A missing tag means one bit per sample, the TIFF default, whereas one that is present but
    // yields no values gives 0 bits.
    const bool unreadable = count == 0 && TiffDirectory_FindEntry(directory, TiffTag::BitsPerSample);
    info.SetSamples(samples, count != 0 ? bits[0] : unreadable ? 0 : 1);
    // Replaces the product that SetSamples stored, since widths may differ. Listed widths 5, 6, 5
    // give 16 bits; four samples with only 8, 8, 8 listed give 24 + 1 * 8 = 32.
    info.bitsPerPixel = std::accumulate(bits, bits + count, (samples - count) * info.bitsPerSample);
}

void ParseAlpha(const TiffDirectory& directory, TiffImageInfo& info)
{
    uint8_t kinds[kMaxExtraSamples];
    const uint32_t count = directory.Read(TiffTag::ExtraSamples, TiffTagEntry_ReadBytes, kinds);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Extra samples come last in a pixel: with four samples and one extra, the alpha index is
        // 4 + 0 - 1 = 3. The comparison rejects an index of 0 or below, because 0 stands for no
        // alpha. If several extras qualify, the last wins.
        if (kinds[i] == kTiffUnassociatedAlpha && info.samplesPerPixel + i > count)
            info.alphaSample = info.samplesPerPixel + i - count;
    }
}

void ParseTiling(const TiffDirectory& directory, TiffImageInfo& info)
{
    const auto tileLength = directory.Scalar(TiffTag::TileLength);
    info.tileWidth = directory.Scalar(TiffTag::TileWidth).value_or(0);
    // RowsPerStrip may exceed the picture, as when 0xFFFFFFFF marks a single strip, so it is
    // capped at the length. An explicit TileLength is not capped.
    info.tileLength = tileLength.value_or(std::min(directory.Scalar(TiffTag::RowsPerStrip).value_or(0), info.length));
    if (info.tileWidth == 0)
        info.tileWidth = info.width;
    if (info.tileLength == 0)
        info.tileLength = info.length;
}

bool IsReducedResolution(const TiffDirectory& directory)
{
    // The newer tag is a set of bits and takes precedence; the older one holds a plain number and
    // is compared whole.
    if (const auto kind = directory.Scalar(TiffTag::NewSubfileType))
        return (*kind & kTiffReducedImageBit) != 0;
    return directory.Scalar(TiffTag::SubfileType) == kTiffReducedImage;
}

} // namespace

void TiffDirectory_ParseInfo(TiffDirectory& directory)
{
    if (directory.Has(TiffDirectoryFlags::Parsed))
        return;
    // Built from defaults and assigned as a whole, so values put into directory.info before
    // parsing are lost, including the resolution and levelOrQuality, which no tag sets here.
    TiffImageInfo info;
    info.reducedResolution = IsReducedResolution(directory);
    info.width = directory.Scalar(TiffTag::ImageWidth).value_or(0);
    info.length = directory.Scalar(TiffTag::ImageLength).value_or(0);
    info.compression = TiffCompression{ShortOf(directory, TiffTag::Compression, ToUnderlying(info.compression))};
    info.photometric = TiffPhotometric{ShortOf(directory, TiffTag::Photometric, ToUnderlying(info.photometric))};
    info.lowBitFirst = directory.Scalar(TiffTag::FillOrder) == kTiffLowBitFirst;
    info.orientation = directory.Scalar(TiffTag::Orientation).value_or(info.orientation);
    ParseSamples(directory, info);
    ParseAlpha(directory, info);
    ParseTiling(directory, info);
    // A single sample has only one plane in either layout, so it counts as not planar.
    info.planar = directory.Scalar(TiffTag::PlanarConfiguration) == kTiffPlanar && info.samplesPerPixel > 1;
    directory.info = info;
    directory.flags |= TiffDirectoryFlags::Parsed;
}

PixelFormat TiffImageInfo_PixelFormat(const TiffImageInfo& info)
{
    const PixelFormat colour = info.HasAlpha() ? PixelFormat::Bgra32 : PixelFormat::Bgr24;
    switch (info.photometric)
    {
    case TiffPhotometric::MinIsWhite:
    case TiffPhotometric::MinIsBlack:
    case TiffPhotometric::Mask:
        // One-bit samples become Mono even where an alpha sample was found.
        if (info.bitsPerSample == 1)
            return PixelFormat::Mono;
        return info.HasAlpha() ? PixelFormat::GrayAlpha : PixelFormat::Gray;
    case TiffPhotometric::Rgb:
        return info.samplesPerPixel == 1 ? PixelFormat::Gray : colour;
    case TiffPhotometric::Indexed:
        return info.bitsPerSample == 1 ? PixelFormat::Mono : PixelFormat::Indexed;
    case TiffPhotometric::LogL:
        return info.bitsPerSample == 16 || info.samplesPerPixel == 1 ? PixelFormat::Gray : colour;
    default:
        return colour;
    }
}
