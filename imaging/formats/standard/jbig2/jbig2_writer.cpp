/*
 * Checks the parameters of the pages to write, asks for their conversion to black and white, and
 * encodes them into one JBIG2 file. Jbig2_PrepareWrite refuses a page whose image type,
 * compression or encoding is not supported before it adds that page's conversions.
 * Jbig2_WritePages gives each page to a single encoder as a whole bitmap and writes to the stream
 * only after the last one, so a page that fails leaves the stream unwritten.
 */
#include "imaging/formats/standard/jbig2/jbig2_writer.h"

#include "codecs/jbig2/jbig2_codec.h"
#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/write_params.h"

namespace
{

constexpr uint32_t kSequentialOrganisation = 0;

std::optional<Jbig2Mode> ModeParam(const PropList& params)
{
    // A missing encoding counts as 0, and a value that is neither of the two modes gives no mode.
    const Jbig2Mode mode{PropList_GetInt(params, kPropEncoding).value_or(0)};
    return mode == Jbig2Mode::WholePage || mode == Jbig2Mode::Symbols ? std::optional(mode) : std::nullopt;
}

bool HasValidParams(const PropList& params)
{
    using enum FormatCompression;
    // A missing compression counts as Jbig, so only one that is set to something else is refused.
    const FormatCompression compression{PropList_GetInt(params, kPropCompression).value_or(ToUnderlying(Jbig))};
    return PropList_GetImageType(params) == ImageType::BlackWhite && (compression == Jbig || compression == Mmr) &&
           ModeParam(params);
}

ResultCode AddPage(CJbig2Codec& encoder, const PageInfo& info, const RowSource& rows)
{
    if (!CanFetchRows(rows, info, PixelFormat::Mono))
        return kFormatInvalidArgument;
    const uint32_t stride = Jbig2RowBytes(info.Width());
    ByteBuffer bitmap;
    if (!bitmap.Resize(uint64_t{stride} * info.Height()))
        return kImgOutOfMemory;
    for (uint32_t y = 0; y < info.Height(); ++y)
        RETURN_IF_FAILED(rows(&bitmap[y * stride]));
    // Inverted in place once all rows have been fetched, with the padding at the end of each row.
    std::ranges::transform(bitmap, bitmap.begin(), std::bit_not<uint8_t>());
    return encoder.AddPage(bitmap.Data(), info.Width(), info.Height(), stride);
}

} // namespace

ResultCode Jbig2_PrepareWrite(PageInfos infos, std::span<PageOpList> options, std::span<ResultCode>)
{
    if (infos.empty())
        return kFormatInvalidPageNumber;
    for (size_t i = 0; i < infos.size(); ++i)
    {
        if (!HasValidParams(infos[i]->properties))
            return kFormatInternalError;
        RETURN_IF_FAILED(TargetBlackAndWhite(*infos[i], options[i]));
        RETURN_IF_FAILED(AppendDitherOption(*infos[i], options[i]));
    }
    return kOk;
}

ResultCode Jbig2_WritePages(CStream& stream, PageInfos infos, std::span<const RowSource> rows)
{
    RETURN_IF_FAILED(CheckPagesToWrite(infos, rows));
    const PropList& params = infos.front()->properties;
    const std::optional<Jbig2Mode> mode = ModeParam(params);
    if (!mode)
        return kFormatInternalError;

    CJbig2Codec encoder;
    encoder.OpenEncoder({.mode = *mode, .endOfPage = true});
    for (size_t i = 0; i < infos.size(); ++i)
        RETURN_IF_FAILED(AddPage(encoder, *infos[i], rows[i]));

    using enum Jbig2FileFlags;
    // An empty optional equals no value, so a file whose organisation is not set is not written as
    // sequential.
    const bool sequential = PropList_GetInt(params, kPropFileOrganisation) == kSequentialOrganisation;
    return encoder.WriteFile(stream, FileHeader | EndOfFile | (sequential ? Sequential : None));
}
