/*
 * Connects plain JPEG files, as a format of a single page, to the table of format coders.
 * Describing and reading a page go through a codec object that rewinds the stream on every call,
 * so neither depends on where the other left off. Writing creates a codec for that one call, and
 * derives the stored layout from the page's image type, once when the page is prepared and again
 * when it is written. The base class moves the pixels; this code adds the stream of compressed
 * bytes, the resolution and the properties.
 */
#include "codecs/jpeg/markers.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/coder_slots.h"
#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/jpeg/jpeg_types.h"
#include "imaging/formats/standard/jpeg/page_jpeg_codec.h"
#include "imaging/formats/standard/write_params.h"

namespace
{

// Written when a page gives no resolution. On reading, 0 and 1 leave the property unset, so the
// placeholder does not come back as a real resolution.
constexpr uint32_t kUnknownDpi = 1;

class JpegFormatCodec : public PageJpegCodec, public CMemObject
{
public:
    ResultCode Jpeg_GetPageInfo(uint32_t, CStream& stream, PageInfo& info)
    {
        RETURN_IF_FAILED(Rewind(stream));
        RETURN_IF_FAILED(ReadHeader());
        const JpegLayout layout{DirectFormat(isColour, false), static_cast<uint8_t>(dataPrecision)};
        DescribePage(info, width, height, layout.format);
        info.decoderBytes = wholePictureBytes;
        PropList& properties = info.properties;
        // The bytes of a pixel serve as the number of channels, because the page formats keep one
        // byte for each channel even when the data has 12 bits: Bgr24 gives 3. A precision other
        // than 8 or 12 is not in the type table, and the image type is then None.
        const bool stored = PropList_SetAll(properties, {
                                                            {kPropFormat, kJpegDescriptor.id},
                                                            {kPropImageType, ImageTypeOf(layout)},
                                                            {kPropChannels, BytesPerPixel(layout.format)},
                                                            {kPropBitsPerChannel, dataPrecision},
                                                            {kPropCompression, FormatCompression::Jpeg},
                                                            {kPropJpegType, processType},
                                                        });
        // Each axis is stored on its own. An unknown value short-circuits to true, so only a
        // property that could not be stored counts as a failure.
        return OutOfMemoryUnless(stored && (xDpi <= kUnknownDpi || PropList_Set(properties, kPropDpiX, xDpi)) &&
                                 (yDpi <= kUnknownDpi || PropList_Set(properties, kPropDpiY, yDpi)));
    }

    ResultCode Jpeg_ReadPage(uint32_t, CStream& stream, PageInfo& info, PageOpList&, ProgressRecord& record)
    {
        // The expected format is rebuilt without alpha, so a page with alpha is refused, as is one
        // whose pixels have not been made yet.
        if (!HoldsPixels(info, DirectFormat(IsTrueColour(info.format), false)))
            return kFormatInvalidArgument;
        RETURN_IF_FAILED(Rewind(stream));
        RowProgress progress(record, info.Height(), 1);
        return DecodePlane(info, Plane::Colour, progress);
    }

    ResultCode WritePage(CStream& stream, PageInfo& info, const JpegLayout& layout, const RowSource& rows,
                         ProgressRecord& record)
    {
        m_stream = &stream;
        // The precision and the resolution are members of the codec, not arguments of the encode
        // call, so they must be set before EncodePlane.
        precision = layout.precision;
        const Resolution dpi = ResolutionParam(info.properties).value_or(Resolution{kUnknownDpi, kUnknownDpi});
        // JPEG headers keep each density in 16 bits: 70000 is written as 65535 instead of wrapping
        // round to 4464.
        xDpi = std::min<uint32_t>(dpi.x, UINT16_MAX);
        yDpi = std::min<uint32_t>(dpi.y, UINT16_MAX);
        RowProgress progress(record, info.Height(), 1);
        const uint8_t quality = PercentParam(info.properties, kPropJpegQuality, kDefaultJpegQuality);
        return EncodePlane(info, Plane::Colour, rows, quality, progress);
    }

private:
    ResultCode Rewind(CStream& stream)
    {
        // The same object may have read a header or a page before, and that state must go before
        // the header is read again.
        Destroy();
        m_stream = &stream;
        return stream.SeekTo(0).Code();
    }

    size_t ReadJpegData(MutableByteSpan buffer) override
    {
        // A read error looks like the end of the data, so it can surface as kFormatDamagedImage
        // once rows are stored, not as the stream's own code.
        const StreamResult read = m_stream->ReadSome(buffer);
        return Failed(read) ? 0 : read.Low();
    }

    ResultCode WriteJpegData(ByteSpan data) override { return m_stream->WriteBytes(data).Code(); }

    // Borrowed, not owned. Rewind or WritePage sets it before the codec asks for bytes or delivers
    // them.
    CStream* m_stream = nullptr;
};

ProbeVerdict Jpeg_Probe(CStream& stream)
{
    // SOI, and the prefix of the marker that must follow it.
    constexpr std::array<uint8_t, 3> kStartOfImage{jpeg::kMarkerPrefix, jpeg::kMarkerSoi, jpeg::kMarkerPrefix};
    std::array<uint8_t, 3> start;
    // The array is not initialised, so the comparison has to come after the successful read.
    return MatchIf(Succeeded(stream.SeekTo(0)) && Succeeded(stream.ReadBytes(start)) && start == kStartOfImage);
}

std::optional<JpegLayout> WrittenLayout(const PageInfo& info)
{
    // The type table also holds layouts with alpha, which are turned down here: Rgb12 gives Bgr24
    // with 12 bits, but Rgba8 gives nothing.
    const std::optional<JpegLayout> layout = JpegLayoutOf(PropList_GetImageType(info.properties));
    return layout && !HasAlpha(layout->format) ? layout : std::nullopt;
}

ResultCode Jpeg_PrepareWrite(PageInfo& info, PageOpList&, ResultCode&)
{
    const std::optional<JpegLayout> layout = WrittenLayout(info);
    const PropRecord* quality = PropList_Find(info.properties, kPropJpegQuality);
    // A missing quality is fine, since writing falls back on the default; one that is not an
    // integer is refused before anything is encoded.
    if (!layout || (quality && quality->Type() != PropType::Int))
        return kFormatInternalError;
    TargetFormat(info, layout->format);
    return kOk;
}

ResultCode Jpeg_WritePage(CStream& stream, PageInfo& info, const RowSource& rows, ProgressRecord& progress)
{
    const std::optional<JpegLayout> layout = WrittenLayout(info);
    if (!layout)
        return kFormatInvalidIdentifier;
    if (!CanFetchRows(rows, info, layout->format))
        return kFormatInvalidArgument;
    return JpegFormatCodec().WritePage(stream, info, *layout, rows, progress);
}

} // namespace

constinit const FormatCoderTable kJpegCoder{
    .probe = Jpeg_Probe,
    .create = kCreateSlot<JpegFormatCodec>,
    .release = kReleaseSlot<JpegFormatCodec>,
    .open = OpenSinglePage<JpegFormatCodec>,
    .pageInfo = kCoderSlot<&JpegFormatCodec::Jpeg_GetPageInfo>,
    .readPage = kCoderSlot<&JpegFormatCodec::Jpeg_ReadPage>,
    .prepareWrite = PrepareFirstPage<Jpeg_PrepareWrite>,
    .writePage = WriteFirstPage<JpegFormatCodec, Jpeg_WritePage>,
};
