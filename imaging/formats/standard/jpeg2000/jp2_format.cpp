/*
 * Connects JPEG 2000, as JP2 files and as bare codestreams, to the table of format coders. For
 * reading, the header's components and bits select the page's type, and Jp2PageDecoder then fills
 * the pixels that were made for it. For writing, the image type property selects grey or colour,
 * the rows are gathered in one buffer, and the codec encodes that in a single call. Black and
 * white pages can be read but not written.
 */
#include "codecs/codec_results.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/coder_slots.h"
#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/jpeg2000/jp2_adapters.h"
#include "imaging/formats/standard/write_params.h"

namespace
{

struct Jp2Type
{
    ImageType type;
    PixelFormat format;
};

// The lookups answer pointers to these three constants, so a type can be recognised by its
// address, as Jp2k_GetPageInfo does for the palette.
constexpr Jp2Type kBlackWhite{ImageType::BlackWhite, PixelFormat::Mono};
constexpr Jp2Type kGray{ImageType::Gray8, PixelFormat::Gray};
constexpr Jp2Type kColour{ImageType::Rgb8, PixelFormat::Bgr24};

const Jp2Type* StoredType(const Jp2Header& header)
{
    // A single component of more than 1 bit becomes 8-bit grey whatever its depth, and three
    // become colour. Other counts, such as 2 or 4, have no type and make the page unsupported.
    if (header.components == 1)
        return header.Bits() == 1 ? &kBlackWhite : &kGray;
    return header.components == BytesPerPixel(kColour.format) ? &kColour : nullptr;
}

const Jp2Type* WrittenType(const PageInfo& info)
{
    const ImageType type = PropList_GetImageType(info.properties);
    // These are the only two types that can be written; nullptr makes both preparing and writing
    // fail.
    return type == kGray.type ? &kGray : type == kColour.type ? &kColour : nullptr;
}

// Every call starts from the top of the file, so the coder has nothing to remember.
class Jp2FormatCodec : public CMemObject
{
public:
    ResultCode Jp2k_GetPageInfo(uint32_t, CStream& stream, PageInfo& info)
    {
        RETURN_IF_FAILED(stream.SeekTo(0));
        Jp2Header header;
        Jp2File file(stream);
        RETURN_IF_FAILED(file.ReadHeader(header));
        const Jp2Type* type = StoredType(header);
        if (!type)
            return kCodecUnsupportedFormat;
        DescribePage(info, header.width, header.height, type->format);
        info.decoderBytes = file.LibraryBytes(header);
        // A one-bit pixel is an index into the palette, so the order matters: 0 is black and 1 is
        // white.
        if (type == &kBlackWhite)
            info.palette = {kBlackEntry, kWhiteEntry};
        const bool stored = PropList_SetAll(info.properties, {
                                                                 {kPropImageType, type->type},
                                                                 {kPropFormat, kJp2kDescriptor.id},
                                                                 {kPropJpeg2000Format, header.isCodestream},
                                                             });
        return stored ? kCodecOk : kCodecOutOfMemory;
    }

    ResultCode Jp2k_ReadPage(uint32_t, CStream& stream, PageInfo& info, PageOpList&, ProgressRecord& progress)
    {
        // The format is compared with itself, so this tests only that the pixels exist with the
        // depth and size of the header. Jp2PageDecoder divides by the height, hence the test for
        // 0.
        if (!HoldsPixels(info, info.format) || info.Height() == 0)
            return kFormatInvalidArgument;
        return Jp2PageDecoder(stream, info, progress).DecodePage();
    }
};

ProbeVerdict Jp2k_Probe(CStream& stream)
{
    return MatchIf(Jp2File(stream).Identify() != Jp2Format::Neither);
}

ResultCode Jp2k_PrepareWrite(PageInfo& info, PageOpList&, ResultCode&)
{
    const Jp2Type* type = WrittenType(info);
    if (!type)
        return kFormatInternalError;
    // Sets the format in which the rows have to arrive. Jp2k_WritePage looks the type up again and
    // refuses rows of another format.
    TargetFormat(info, type->format);
    return kOk;
}

ResultCode Jp2k_WritePage(CStream& stream, PageInfo& info, const RowSource& rows, ProgressRecord&)
{
    const Jp2Type* type = WrittenType(info);
    if (!type)
        return kFormatInternalError;
    if (!CanFetchRows(rows, info, type->format))
        return kFormatInvalidArgument;

    const uint32_t components = BytesPerPixel(type->format);
    // The product is empty when it overflows, which is reported as a lack of memory. A colour page
    // of 1000 by 500 needs 1,500,000 bytes.
    const auto size = CheckedProduct(info.Width(), info.Height(), components);
    ByteBuffer pixels;
    RETURN_IF_FAILED(OutOfMemoryUnless(size && pixels.Resize(*size)));
    // Rows lie end to end without padding, 3000 bytes apart for 1000 colour pixels. The source has
    // no row number to go by, so it must be called once for each row, in order.
    for (uint8_t* row = pixels.begin(); row != pixels.end(); row += info.Width() * components)
        RETURN_IF_FAILED(rows(row));

    // Reading stores this property from the header, so a page read from a codestream is written as
    // one again; without it the result is a JP2 file.
    const Jp2Format kind =
        PropList_IsSet(info.properties, kPropJpeg2000Format) ? Jp2Format::Codestream : Jp2Format::Jp2File;
    const uint32_t rate = PercentParam(info.properties, kPropCompressionLevel, kDefaultJp2Rate);
    Jp2File file(stream);
    const ResultCode result =
        file.Encode(kind, info.Width(), info.Height(), BitsPerPixel(type->format), components, pixels.Span(), rate);
    // The codec sees a failed write only as a short count, so the stream's own reason goes before
    // the codec's result.
    RETURN_IF_FAILED(file.Failure());
    return result;
}

} // namespace

// Probing, preparing and writing are free functions that use no coder object; only describing and
// reading a page are methods of one.
constinit const FormatCoderTable kJp2kCoder{
    .probe = Jp2k_Probe,
    .create = kCreateSlot<Jp2FormatCodec>,
    .release = kReleaseSlot<Jp2FormatCodec>,
    .open = OpenSinglePage<Jp2FormatCodec>,
    .pageInfo = kCoderSlot<&Jp2FormatCodec::Jp2k_GetPageInfo>,
    .readPage = kCoderSlot<&Jp2FormatCodec::Jp2k_ReadPage>,
    .prepareWrite = PrepareFirstPage<Jp2k_PrepareWrite>,
    .writePage = WriteFirstPage<Jp2FormatCodec, Jp2k_WritePage>,
};
