/*
 * Settles how each page will be stored and queues the operations that bring it into that form.
 * Tiff_PrepareWrite passes each page to TiffFile_PrepareWritePage, which completes the parameters,
 * looks up the written type and sets the target format or palette. TiffWrittenTypeOf and
 * TiffWrittenCompressionOf depend on the parameters alone. The directory setup asks them again
 * later, so the parameters must not change in between.
 */
#include "imaging/formats/tiff/page/write_preparation.h"

#include "imaging/formats/standard/write_params.h"
#include "imaging/formats/tiff/results.h"

namespace
{

// Holds the usual photometric for each type; TiffWrittenTypeOf adjusts it in a copy where a
// parameter asks for another.
constexpr TiffWrittenType kWrittenTypes[] = {
    {ImageType::BlackWhite, PixelFormat::Mono, 1, 1, TiffPhotometric::MinIsBlack},
    {ImageType::Indexed4, PixelFormat::Indexed, 1, 4, TiffPhotometric::Indexed},
    {ImageType::Indexed8, PixelFormat::Indexed, 1, 8, TiffPhotometric::Indexed},
    {ImageType::Gray8, PixelFormat::Gray, 1, 8, TiffPhotometric::MinIsBlack},
    {ImageType::GrayAlpha8, PixelFormat::GrayAlpha, 2, 8, TiffPhotometric::MinIsBlack},
    {ImageType::Rgb8, PixelFormat::Bgr24, 3, 8, TiffPhotometric::Rgb},
    {ImageType::Rgba8, PixelFormat::Bgra32, 4, 8, TiffPhotometric::Rgb},
};

// A value that is present stays, even if it is zero. False means that storing the default failed.
bool SetDefault(PropList& params, PropKey key, PropInt value)
{
    return PropList_GetInt(params, key) || PropList_Set(params, key, value);
}

// The type and compression are read before any default is set, so the conditions below see what
// the caller gave. An unknown compression stays in the parameters but is treated as None.
bool CompleteParameters(PropList& params)
{
    const ImageType type = PropList_GetImageType(params);
    const TiffCompression compression = TiffWrittenCompressionOf(params);
    // Removed here so that the directory setup finds no predictor to store.
    if (type == ImageType::BlackWhite || !TakesPredictor(compression))
        PropList_Remove(params, kPropPredictor);
    return SetDefault(params, kPropImageType, ImageType::Rgb8) && SetDefault(params, kPropDither, false) &&
           SetDefault(params, kPropCompression, TiffCompression::None) &&
           (type != ImageType::BlackWhite || SetDefault(params, kPropPhotometric, TiffPhotometric::MinIsWhite)) &&
           (type != ImageType::Indexed4 || SetDefault(params, kPropGray, false)) &&
           (compression != TiffCompression::Jpeg || SetDefault(params, kPropJpegQuality, kTiffDefaultQuality)) &&
           (!IsDeflate(compression) || SetDefault(params, kPropCompressionLevel, kTiffDefaultLevel));
}

// The depth gives the number of colours: 2, 16 or 256. Only an image stored with a colour map may
// have a free palette; the others get fixed black and white or grey levels, since the file will
// not carry their colours.
ResultCode TargetPalette(PageInfo& page, const TiffWrittenType& written, PageOpList& options)
{
    const uint32_t colours = 1u << written.bitsPerSample;
    if (written.photometric == TiffPhotometric::Indexed)
        page.SetFormat(written.format, colours);
    else if (Failed(written.format == PixelFormat::Mono ? TargetBlackAndWhite(page, options)
                                                        : TargetGrayLevels(page, colours, options)))
        return kTiffOutOfMemory;
    // With MinIsWhite a 0 stands for white, so the palette must swap its two entries to match the
    // tag.
    if (written.photometric == TiffPhotometric::MinIsWhite)
        std::swap(page.palette[0], page.palette[1]);
    return TiffOutOfMemoryUnless(!PropList_IsSet(page.properties, kPropDither) || options.Append(DitherOp(true)));
}

ResultCode TiffFile_PrepareWritePage(PageInfo& page, PageOpList& options)
{
    // Comes before the lookup because a black-and-white page may get its MinIsWhite default here,
    // which TiffWrittenTypeOf then reads.
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(CompleteParameters(page.properties)));
    const auto written = TiffWrittenTypeOf(page.properties);
    if (!written)
        return kTiffUnsupportedColourSpace;
    if (IsIndexed(written->format))
        return TargetPalette(page, *written, options);
    TargetFormat(page, written->format);

    // The JPEG writer does its own swapping.
    const bool swap =
        IsTrueColour(written->format) && TiffWrittenCompressionOf(page.properties) != TiffCompression::Jpeg;
    // The page's true-colour rows have blue first, while TIFF expects red first.
    return TiffOutOfMemoryUnless(!swap || options.Append({PageOpCode::SwapBlueRed}));
}

} // namespace

std::optional<TiffWrittenType> TiffWrittenTypeOf(const PropList& params)
{
    // A missing type counts as Rgb8, the same default that CompleteParameters stores. The range
    // test depends on the order of the enumerators: everything from Rgba12 to HighColourAlpha is
    // stored as Rgba8.
    ImageType type = PropList_GetImageType(params);
    if (type == ImageType::None)
        type = ImageType::Rgb8;
    else if (type >= ImageType::Rgba12 && type <= ImageType::HighColourAlpha)
        type = ImageType::Rgba8;
    const TiffWrittenType* found = std::ranges::find(kWrittenTypes, type, &TiffWrittenType::type);
    if (found == std::end(kWrittenTypes))
        return std::nullopt;

    TiffWrittenType written = *found;
    if (type == ImageType::BlackWhite &&
        PropList_GetInt(params, kPropPhotometric) == ToUnderlying(TiffPhotometric::MinIsWhite))
        written.photometric = TiffPhotometric::MinIsWhite;
    if (type == ImageType::Indexed4 && PropList_IsSet(params, kPropGray))
        written.photometric = TiffPhotometric::MinIsBlack;
    return written;
}

// Compares with known values instead of casting, so a missing or unknown number ends as None.
TiffCompression TiffWrittenCompressionOf(const PropList& params)
{
    using enum TiffCompression;
    for (const TiffCompression known : {FaxRle, Group3, Group4, Lzw, Jpeg, Deflate, FaxRleWords, PackBits, OldDeflate})
    {
        if (PropList_GetInt(params, kPropCompression) == ToUnderlying(known))
            return known;
    }
    return None;
}

// A failed page does not stop the others. Each page has its own result, a null page counts as an
// invalid argument, and the return value is the last failure. The spans may be longer than the
// list of pages but not shorter.
ResultCode Tiff_PrepareWrite(PageInfos pages, std::span<PageOpList> options, std::span<ResultCode> results)
{
    if (options.size() < pages.size() || results.size() < pages.size())
        return kTiffInvalidArgument;
    ResultCode answer = kOk;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        results[i] = pages[i] ? TiffFile_PrepareWritePage(*pages[i], options[i]) : kTiffInvalidArgument;
        if (Failed(results[i]))
            answer = results[i];
    }
    return answer;
}
