/*
 * Fits pages to GIF's palettes and writes them as a series of images. Gif_PrepareWrite turns the
 * image type into a number of colours and sets the pixel format to match; Gif_WriteImage later
 * derives the same number from the same property, which therefore has to stay as it was in
 * between. Gif_WritePages puts the header first, then the images with their control block, palette
 * and compressed rows, then the trailer. One progress count runs through all the pages.
 */
#include "imaging/formats/standard/gif/gif_writer.h"

#include "imaging/formats/standard/gif/gif_lzw_encoder.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/rgb_triples.h"
#include "imaging/formats/standard/write_params.h"

namespace
{

constexpr uint8_t kEightBitColourResolution = 0x70;

// Nothing for an image type that GIF lacks.
std::optional<uint32_t> BitsParam(const PropList& params)
{
    const ImageType type = PropList_GetImageType(params);
    if (type < ImageType::BlackWhite || type > ImageType::Indexed8)
        return std::nullopt;
    // BlackWhite counts as one bit, like Indexed1; Indexed8 gives 8.
    return ToUnderlying(std::max(type, ImageType::Indexed1)) - ToUnderlying(ImageType::Indexed1) + 1;
}

constexpr uint16_t StoredSide(uint32_t side)
{
    // A bare cast would wrap 70000 to 4464; the limit crops the page instead.
    return static_cast<uint16_t>(std::min(side, kGifLargestSide));
}

ResultCode PreparePage(PageInfo& info, uint32_t colours, PageOpList& options)
{
    const bool gray =
        PropList_IsSet(info.properties, kPropGray) || PropList_GetImageType(info.properties) == ImageType::BlackWhite;
    if (!gray)
        info.SetFormat(PixelFormat::Indexed, colours);
    else if (colours == kPaletteSize)
        TargetFormat(info, PixelFormat::Gray);
    else
        RETURN_IF_FAILED(TargetGrayLevels(info, colours, options));
    return AppendDitherOption(info, options);
}

void Gif_WriteHeader(BufferedOutput& output, uint16_t width, uint16_t height)
{
    output.Bytes(AsBytes(kGif89Signature));
    output.Le<uint16_t>(width);
    output.Le<uint16_t>(height);
    // The table flag stays clear here, so the images bring their own palettes.
    output.Byte(kEightBitColourResolution);
    output.Zeros(2); // background index and aspect ratio
}

void WriteControl(BufferedOutput& output, uint32_t frameDelay)
{
    output.Bytes(std::array{kGifExtension, kGifControlLabel, kGifControlSize});
    // A page is cleared away before the next one, so a smaller page does not show the rest of a
    // larger one around it.
    output.Byte(ToUnderlying(GifDisposal::Background) << kGifDisposalShift);
    // The division drops what is less than a tick: 45 milliseconds become 4 ticks.
    output.Le<uint16_t>(static_cast<uint16_t>(frameDelay / kGifMillisecondsPerTick));
    output.Zeros(2); // transparent index and terminator
}

ResultCode Gif_WriteImage(BufferedOutput& output, const PageInfo& info, const RowSource& rows, RowProgress& progress)
{
    const std::optional<uint32_t> bits = BitsParam(info.properties);
    if (!bits)
        return kFormatInternalError;
    if (!CanFetchRows(rows, info, PixelFormat::Indexed) && !CanFetchRows(rows, info, PixelFormat::Gray))
        return kFormatInvalidArgument;
    const uint16_t width = StoredSide(info.Width());
    const uint16_t height = StoredSide(info.Height());

    WriteControl(output, info.frameDelay);
    output.Byte(kGifImage);
    output.Zeros(2 * sizeof(uint16_t)); // left and top
    output.Le<uint16_t>(width);
    output.Le<uint16_t>(height);
    // The low bits hold the table size as bits less one, so 256 colours are stored as 7.
    output.Byte(static_cast<uint8_t>(kGifHasTable | (*bits - 1)));
    WriteTriples(output, info.palette, 1u << *bits);

    // Two-colour images still use a code size of 2, the least that the encoder takes.
    const uint32_t codeSize = std::max(*bits, GifLzwEncoder::kSmallestCodeSize);
    output.Byte(static_cast<uint8_t>(codeSize));
    const Owned<GifLzwEncoder> encoder = MakeOwned<GifLzwEncoder>(output, codeSize);
    RETURN_IF_FAILED(OutOfMemoryUnless(encoder != nullptr));
    // Rows beyond the stored height and pixels beyond the stored width are left out, to match the
    // sides just written.
    RETURN_IF_FAILED(
        WriteRows(rows, info, height, output, progress, [&](ByteSpan row) { encoder->Encode(row.first(width)); }));
    encoder->Finish();
    // The encoder reports nothing itself, so a failed write shows up here.
    return output.Status();
}

} // namespace

ResultCode Gif_PrepareWrite(PageInfos infos, std::span<PageOpList> options, std::span<ResultCode> results)
{
    if (infos.empty())
        return kFormatInvalidPageNumber;
    for (size_t i = 0; i < infos.size(); ++i)
    {
        if (!PropList_GetInt(infos[i]->properties, kPropImageType))
            return kFormatInternalError;
        const std::optional<uint32_t> bits = BitsParam(infos[i]->properties);
        if (!bits)
            return results[i] = kFormatInternalError;
        // The options run parallel to the pages, so there must be at least as many of them.
        RETURN_IF_FAILED(PreparePage(*infos[i], 1u << *bits, options[i]));
    }
    return kOk;
}

ResultCode Gif_WritePages(CStream& stream, PageInfos infos, std::span<const RowSource> rows, ProgressRecord& record)
{
    RETURN_IF_FAILED(CheckPagesToWrite(infos, rows));
    // Width and height may come from different pages: 100 x 20 and 30 x 80 need a screen of 100 x
    // 80.
    const uint16_t width = StoredSide(std::ranges::max(infos, {}, &PageInfo::Width)->Width());
    const uint16_t height = StoredSide(std::ranges::max(infos, {}, &PageInfo::Height)->Height());
    const uint32_t total = ClampToUInt32(TotalRows(infos, kGifLargestSide));
    RowProgress progress(record, total, RowsPerReport(width, total));

    BufferedOutput output(stream);
    Gif_WriteHeader(output, width, height);
    for (size_t i = 0; i < infos.size(); ++i)
        RETURN_IF_FAILED(Gif_WriteImage(output, *infos[i], rows[i], progress));
    output.Byte(kGifTrailer);
    return output.Flush();
}
