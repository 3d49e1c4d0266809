/*
 * Describes the BMP module to its host through constant tables and connects the host's calls to
 * the reader and the writer. BmpFormat_GetInfo announces one format, and BmpFormat_GetFormat fills
 * the caller's records from kDescriptor and kCoder. Reading slots go through a CBmpReader that
 * lives behind the handle, while the writing functions keep no state there. The parameter tables
 * feed the descriptor's describeParams function.
 */
#include "imaging/formats/bmp/bmp_format.h"

#include "imaging/formats/bmp/bmp_reader.h"
#include "imaging/formats/bmp/bmp_writer.h"
#include "imaging/registry/module_support.h"

namespace
{

using enum ImageType;

constexpr NamedValue kCompressions[] = {{kCompressionNone, L"No Compressed"}, {kCompressionRunLength, L"Run-Length"}};

constexpr FormatParamEntry kDither = NamedParam(kPropDither, L"Dither", kNoYes, 1);
constexpr FormatParamEntry kGray = NamedParam(kPropGray, L"Grayscale", kNoYes, 0);
constexpr FormatParamEntry kForMono[] = {kDither};
constexpr FormatParamEntry kForTwoColours[] = {kDither, kGray};
constexpr FormatParamEntry kForIndexed[] = {
    NamedParam(kPropCompression, L"Compression", kCompressions, kCompressionNone), kDither, kGray};
constexpr FormatParamEntry kForColour[] = {kGray};
constexpr FormatParamEntry kForAlpha[] = {NamedParam(kPropAlpha, L"Alpha", kNoYes, 0), kGray};

// Each type brings its own list of options, so the run-length choice appears only for 4 and 8
// bits, the depths that RLE4 and RLE8 exist for, and the alpha choice only for 32 bits.
constexpr NamedChoice kWrittenTypes[] = {
    {BlackWhite, L"1 (Mono)", kForMono},          {Indexed1, L"1 (Indexed)", kForTwoColours},
    {Indexed4, L"4 (Indexed)", kForIndexed},      {Indexed8, L"8 (Indexed)", kForIndexed},
    {HighColour15, L"15 (Hi-Color)", kForColour}, {HighColour16, L"16 (Hi-Color)", kForColour},
    {Rgb8, L"24 (True-Color)", kForColour},       {Rgba8, L"32 (True-Color)", kForAlpha},
};

constexpr FormatParamEntry kWriterParams[] = {
    NamedParam(kPropImageType, L"Image type", kWrittenTypes, HighColour15),
    RangeParam<50, 19200, 96>(kPropDpiX, L"X-DPI"),
    RangeParam<50, 19200, 96>(kPropDpiY, L"Y-DPI"),
};

// The reader's ImageTypeOf goes by bit count alone, so it reports 1 bit as Indexed1 and 16 bits as
// HighColour16.
constexpr NamedValue kReadTypes[] = {
    {BlackWhite, L"1 (Mono)"},  {Indexed1, L"1 (Indexed)"},       {Indexed4, L"4 (Indexed)"},
    {Indexed8, L"8 (Indexed)"}, {HighColour15, L"15 (Hi-Color)"}, {HighColour16, L"16 (Hi-Color)"},
    {Rgb8, L"24 (True-Color)"}, {Rgba8, L"32 (True-Color)"},
};

// The negative kinds need no name, because Bmp_GetPageInfo fails on them before it sets any
// property.
constexpr NamedValue kHeaderKinds[] = {{BmpHeaderKind::Core, L"Windows 2.x"},
                                       {BmpHeaderKind::Info, L"Windows 3.x+"},
                                       {BmpHeaderKind::Os2, L"OS/2 v.2.x+"}};

constexpr FormatParamEntry kReaderParams[] = {
    NamedParam(kPropImageType, L"Image Type", kReadTypes),
    NamedParam(kPropCompression, L"Compression", kCompressions),
    ListParam<1, 4, 8, 16, 24, 32>(kPropBitsPerPixel, L"Bits Per Pixel"),
    FreeParam(kPropDpiX, L"X-DPI"),
    FreeParam(kPropDpiY, L"Y-DPI"),
    NamedParam(kPropHeaderType, L"Type", kHeaderKinds),
};

constexpr DescribeParamsFunction BmpFormat_DescribeParams = DescribeParams<kWriterParams, kReaderParams>;

// BMP has no grey formats, so Gray goes out as 8-bit indexed, and GrayAlpha as 32-bit colour to
// keep its alpha.
constexpr WriteType kWriteTypes[] = {
    {PixelFormat::Mono, Indexed1},   {PixelFormat::Indexed, Indexed8}, {PixelFormat::Gray, Indexed8},
    {PixelFormat::GrayAlpha, Rgba8}, {PixelFormat::Bgr24, Rgb8},       {PixelFormat::Bgra32, Rgba8},
};

// Every type on the right is one that kWrittenTypes offers. Indexed depths go up to the next one
// available, for example 3 bits to 4 and 5 bits to 8, whereas the deeper grey and colour types
// lose precision.
constexpr TypeSubstitution kSubstitutions[] = {
    {Indexed2, Indexed4}, {Indexed3, Indexed4}, {Indexed5, Indexed8}, {Indexed6, Indexed8}, {Indexed7, Indexed8},
    {Gray8, Indexed8},    {Gray12, Indexed8},   {Gray16, Indexed8},   {Rgb12, Rgb8},        {Rgb16, Rgb8},
};

constexpr FormatDescriptor kDescriptor{
    .id = kFormatIdBmp,
    .longName = L"BMP - Windows Bitmap",
    .fileMask = L"*.bmp;*.dib;*.rle",
    .shortName = L"Windows Bitmap Files",
    .mimeType = L"image/bmp",
    .writeTypes = kWriteTypes,
    .substitutions = kSubstitutions,
    .writeImageType = Rgba8,
    .describeParams = BmpFormat_DescribeParams,
};

constexpr auto Bmp_Create = CreateCoder<CBmpReader, kBmpOutOfMemory>;
constexpr auto Bmp_Release = ReleaseCoder<CBmpReader, kBmpInvalidArgument>;

// The writer keeps nothing in the handle.
ResultCode WriteWithHandle(CoderHandle handle, CStream& stream, PageInfos infos, std::span<const RowSource> rows,
                           ProgressRecord& progress)
{
    // The handle is only checked here; nothing is read from it.
    if (!CoderOf<CBmpReader>(handle))
        return kBmpInvalidArgument;
    // Only the first page is written, and further ones are ignored. The caller must supply at
    // least one row source whenever it supplies a page.
    return infos.empty() ? kBmpInvalidPageNumber : Bmp_WritePage(stream, *infos[0], rows[0], progress);
}

// On one handle, pageInfo has to run before readPage: it stores the header and the file's start,
// from which readPage finds the masks and the pixels.
constexpr FormatCoderTable kCoder{
    .probe = Bmp_Probe,
    .create = Bmp_Create,
    .release = Bmp_Release,
    .open = CoderSlot<&CBmpReader::Bmp_Open, kBmpInvalidArgument>::Call,
    .pageInfo = CoderSlot<&CBmpReader::Bmp_GetPageInfo, kBmpInvalidArgument>::Call,
    .readPage = CoderSlot<&CBmpReader::Bmp_ReadPage, kBmpInvalidArgument>::Call,
    .prepareWrite = Bmp_PrepareWrite,
    .writePage = WriteWithHandle,
};

} // namespace

ResultCode BmpFormat_GetInfo(FormatPluginInfo* info)
{
    // The count of 1 must agree with the indices that BmpFormat_GetFormat accepts.
    return FillPluginInfo(info, 1, BmpFormat_GetFormat, kBmpInvalidArgument);
}

ResultCode BmpFormat_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                               VectorHandlerTable* handler)
{
    if (index != 0)
        return kBmpInvalidFormatIndex;
    RETURN_IF_FAILED(FillFormatRecords(kDescriptor, kCoder, descriptor, coder, kBmpInvalidStructure));
    // The module has no vector handler, so that record is filled from an empty one. When this step
    // fails, the descriptor and the coder table have already been dealt with.
    return FillRecord({}, handler) ? kOk : kBmpInvalidStructure;
}
