/*
 * Turns a page's parameters into the image info and the plain directory entries for a TIFF that
 * keeps the whole page in one strip. TiffDirectory_SetupForWrite settles the written type, refuses
 * a page in another format, and fills directory.info; SetEntries then reads that info back to set
 * the tags. The step that writes the data later relies on both, so this one has to succeed first.
 */
#include "imaging/formats/tiff/page/page_writer.h"
#include "imaging/formats/tiff/page/write_preparation.h"

namespace
{

// A zero in either parameter is replaced before the range test, so level 0 becomes 6. With neither
// parameter set, value stays 0, fails the test and yields the default for the compression. A
// negative number wraps to a huge unsigned one and ends the same way.
uint32_t LevelOrQuality(const PropList& params, TiffCompression compression)
{
    constexpr uint32_t kLevelForZero = 6;
    uint32_t value = 0;
    if (const auto level = PropList_GetInt(params, kPropCompressionLevel))
        value = *level != 0 ? *level : kLevelForZero;
    if (const auto quality = PropList_GetInt(params, kPropJpegQuality))
        value = *quality != 0 ? *quality : kTiffDefaultQuality;
    if (compression == TiffCompression::Jpeg)
        return value >= 1 && value <= kTiffMaxQuality ? value : kTiffDefaultQuality;
    return value >= 1 && value <= kTiffMaxLevel ? value : kTiffDefaultLevel;
}

TiffImageInfo InfoFor(const PageInfo& page, const TiffWrittenType& written)
{
    TiffImageInfo info;
    info.reducedResolution = PropList_IsSet(page.properties, kPropThumbnail);
    // One tile as large as the page makes the picture a single strip.
    info.width = info.tileWidth = page.Width();
    info.length = info.tileLength = page.Height();
    info.SetSamples(written.samples, written.bitsPerSample);
    // Alpha is the last sample, so four samples give index 3. Zero can stand for no alpha because
    // a colour sample always comes first.
    info.alphaSample = HasAlpha(written.format) ? written.samples - 1 : 0;
    info.photometric = written.photometric;
    info.compression = TiffWrittenCompressionOf(page.properties);
    info.levelOrQuality = LevelOrQuality(page.properties, info.compression);
    return info;
}

ResultCode SetEntries(TiffDirectory& directory, const PropList& params)
{
    using enum TiffTag;
    const TiffImageInfo& info = directory.info;
    const uint32_t t4Options = (PropList_IsSet(params, kPropFax2d) ? kTiffFax2dBit : 0) |
                               (PropList_IsSet(params, kPropAlignEol) ? kTiffFaxFillBit : 0);
    const TiffPredictor predictor =
        PropList_IsSet(params, kPropPredictor) ? TiffPredictor::Horizontal : TiffPredictor::None;
    // The strip encoder takes differences between whole bytes, so other depths get no predictor
    // entry.
    const bool predictable = info.bitsPerSample == 8 && TakesPredictor(info.compression);
    const struct
    {
        TiffTag tag;
        TiffType type;
        PropInt value;
        bool wanted = true;
    } entries[] = {
        {NewSubfileType, TiffType::Long, info.reducedResolution},
        {ImageWidth, TiffType::Long, info.width},
        {ImageLength, TiffType::Long, info.length},
        {Compression, TiffType::Short, info.compression},
        {Photometric, TiffType::Short, info.photometric},
        {SamplesPerPixel, TiffType::Short, info.samplesPerPixel},
        {RowsPerStrip, TiffType::Long, info.length},
        {PlanarConfiguration, TiffType::Short, kTiffChunky},
        {T4Options, TiffType::Long, t4Options, info.compression == TiffCompression::Group3},
        {ResolutionUnit, TiffType::Short, kTiffInch},
        {Predictor, TiffType::Short, predictor, predictable && PropList_Find(params, kPropPredictor)},
        {ExtraSamples, TiffType::Short, kTiffUnassociatedAlpha, info.HasAlpha()},
    };
    for (const auto& entry : entries)
    {
        if (entry.wanted)
            RETURN_IF_FAILED(TiffDirectory_SetEntry(directory, entry.tag, entry.value, entry.type));
    }
    return kOk;
}

} // namespace

ResultCode TiffDirectory_SetupForWrite(TiffDirectory& directory, const PageInfo& page)
{
    const auto written = TiffWrittenTypeOf(page.properties);
    if (!written)
        return kTiffUnsupportedColourSpace;
    // The rows will be read in the page's format, so it must already be the one that the
    // preparation chose.
    if (page.format != written->format || HasNoPixels(page.Bounds()))
        return kTiffInvalidArgument;
    directory.info = InfoFor(page, *written);
    const bool suitsJpeg = page.format == PixelFormat::Gray || page.format == PixelFormat::Bgr24;
    if (directory.info.compression == TiffCompression::Jpeg && !suitsJpeg)
        return kTiffUnsupportedCompression;
    return SetEntries(directory, page.properties);
}
