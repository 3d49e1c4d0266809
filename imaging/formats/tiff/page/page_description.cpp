/*
 * Turns a directory's tags into a page's size, format, palette and property list.
 * TiffDirectory_Describe drives the rest: the parsed info decides the pixel format, the format
 * decides whether a colour map is looked for, and both decide the image type. Texts, resolution
 * and the remaining properties come last, and are not reached when an Indexed page has no readable
 * colour map.
 */
#include "imaging/formats/tiff/page/page_description.h"

#include "imaging/properties/ansi_text.h"

namespace
{

constexpr uint32_t kChannels = 3;
constexpr float kCentimetresPerInch = 2.54f;

// False when the directory has no ColorMap that can be read.
bool ReadColourMap(const TiffDirectory& directory, PageInfo& page)
{
    uint16_t values[kChannels * kPaletteSize];
    const uint32_t read =
        directory.Read(TiffTag::ColorMap, TiffTagEntry_ReadU16, {values, kChannels * PaletteCapacity(page.format)});
    const uint32_t count = read / kChannels;
    // The map holds the reds, then the greens, then the blues, so with a count of 16 the green of
    // entry 2 is values[18]. The shift keeps the high byte: 0xFFFF becomes 255.
    const auto level = [&](uint32_t channel, uint32_t i) {
        return static_cast<uint8_t>(values[channel * count + i] >> 8);
    };
    for (uint32_t i = 0; i < count; ++i)
        page.palette[i] = {level(2, i), level(1, i), level(0, i)};
    return count != 0;
}

ImageType ImageTypeOf(PixelFormat format, bool hasColourMap)
{
    using enum ImageType;
    // Indexed by the numeric value of PixelFormat, so the order here must match that enum.
    constexpr ImageType kByFormat[] = {None, BlackWhite, Indexed8, Gray8, GrayAlpha8, Rgb8, Rgba8};
    return format == PixelFormat::Mono && hasColourMap ? Indexed1 : kByFormat[ToUnderlying(format)];
}

// A text that cannot be read is left out.
ResultCode DescribeTexts(const TiffDirectory& directory, PropList& properties)
{
    for (const auto [tag, key] : kTiffTextTags)
    {
        const TiffTagEntry* entry = TiffDirectory_FindEntry(directory, tag);
        if (!entry)
            continue;
        CStrBufA text;
        const ResultCode read = TiffTagEntry_ReadText(*entry, directory.file, text);
        if (read == kTiffOutOfMemory || (read == kOk && !PropList_SetAnsiText(properties, key, text.Text())))
            return kTiffOutOfMemory;
    }
    return kOk;
}

ResultCode DescribeResolution(const TiffDirectory& directory, TiffTag tag, PropList& properties, PropKey key,
                              uint32_t& dpi)
{
    if (!TiffDirectory_FindEntry(directory, tag))
        return kOk;
    float resolution = 0;
    if (directory.Read(tag, TiffTagEntry_ReadFloats, {&resolution, 1}) != 1)
        resolution = kTiffDefaultDpi;
    // A value per centimetre becomes one per inch: 100 becomes 254.
    if (directory.Scalar(TiffTag::ResolutionUnit) == kTiffCentimetre)
        resolution *= kCentimetresPerInch;
    // The negated test turns away NaN as well as zero and negative values; dpi then keeps what it
    // held, and no property is set.
    if (!(resolution > 0))
        return kOk;
    // Rounds to the nearest whole number, so 71.6 gives 72. The limit is applied before the cast,
    // since converting an infinite or too large value to uint32_t is undefined.
    dpi = static_cast<uint32_t>(std::min<double>(resolution + 0.5, INT32_MAX));
    return TiffOutOfMemoryUnless(PropList_Set(properties, key, dpi));
}

ResultCode DescribeProperties(TiffDirectory& directory, PropList& properties)
{
    TiffImageInfo& info = directory.info;
    RETURN_IF_FAILED(DescribeTexts(directory, properties));
    RETURN_IF_FAILED(DescribeResolution(directory, TiffTag::XResolution, properties, kPropDpiX, info.xResolution));
    RETURN_IF_FAILED(DescribeResolution(directory, TiffTag::YResolution, properties, kPropDpiY, info.yResolution));
    // Only the entry's value and count are reported; the block itself is not read here.
    const TiffTagEntry* block = TiffDirectory_FindEntry(directory, TiffTag::PrivateBlock);
    if (block &&
        !PropList_SetAll(properties, {{kPropPrivateBlockOffset, block->value}, {kPropPrivateBlockCount, block->count}}))
        return kTiffOutOfMemory;
    return TiffOutOfMemoryUnless(PropList_SetAll(properties, {{kPropCompression, info.compression},
                                                              {kPropPhotometric, info.photometric},
                                                              {kPropBitsPerPixel, info.bitsPerPixel},
                                                              {kPropBitsPerSample, info.bitsPerSample},
                                                              {kPropThumbnail, info.reducedResolution}}));
}

} // namespace

ResultCode TiffDirectory_Describe(TiffDirectory& directory, PageInfo& page)
{
    TiffDirectory_ParseInfo(directory);
    page.SetSize(directory.info.width, directory.info.length);
    page.SetFormat(TiffImageInfo_PixelFormat(directory.info));
    page.SetGrayRampIfGray();
    // Must come before the colour map is read: these entries stand when a Mono page has no map,
    // and those that a map supplies replace them.
    if (page.format == PixelFormat::Mono)
        std::ranges::copy(std::array{kBlackEntry, kWhiteEntry}, page.palette.begin());

    const bool hasColourMap = IsIndexed(page.format) && ReadColourMap(directory, page);
    RETURN_IF_FAILED(
        TiffOutOfMemoryUnless(PropList_Set(page.properties, kPropImageType, ImageTypeOf(page.format, hasColourMap))));
    if (page.format == PixelFormat::Indexed && !hasColourMap)
        return kTiffPaletteDamaged;
    return DescribeProperties(directory, page.properties);
}
