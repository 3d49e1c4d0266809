/*
 * Publishes the two formats to the imaging library. Registration hands over TiffFormats_GetInfo,
 * which passes on the format count and TiffFormats_GetFormat; that in turn fills in a descriptor
 * and a coder table by index. Both tables create the same TiffFile class and differ in their
 * probe, their page info and the writing slots.
 */
#include "imaging/formats/tiff/tiff_formats.h"
#include "imaging/formats/standard/results.h"

#include "imaging/formats/tiff/page/write_preparation.h"
#include "imaging/formats/tiff/probe.h"
#include "imaging/formats/tiff/tiff_file.h"
#include "imaging/formats/tiff/tiff_keys.h"
#include "imaging/formats/tiff/tiff_params.h"
#include "imaging/registry/img_lib.h"
#include "imaging/registry/module_support.h"

namespace
{

using enum ImageType;

constexpr WriteType kWriteTypes[] = {
    {PixelFormat::Mono, BlackWhite},      {PixelFormat::Indexed, Indexed8}, {PixelFormat::Gray, Gray8},
    {PixelFormat::GrayAlpha, GrayAlpha8}, {PixelFormat::Bgr24, Rgb8},       {PixelFormat::Bgra32, Rgba8},
};

// Indexed types go up to the next listed depth, so 3 bits become 4 and 5 become 8, and no palette
// index is lost. The 12-bit and 16-bit types go down to 8 bits and lose precision.
constexpr TypeSubstitution kSubstitutions[] = {
    {Indexed1, Indexed4},      {Indexed2, Indexed4},      {Indexed3, Indexed4}, {Indexed5, Indexed8},
    {Indexed6, Indexed8},      {Indexed7, Indexed8},      {Gray12, Gray8},      {Gray16, Gray8},
    {GrayAlpha12, GrayAlpha8}, {GrayAlpha16, GrayAlpha8}, {Rgba12, Rgba8},      {Rgba16, Rgba8},
    {HighColourAlpha, Rgba8},
};

// The fields for writing are left at their defaults, in step with kDngCoder, which fills no slot
// for writing.
constexpr FormatDescriptor kDngDescriptor{
    .id = kFormatIdDng,
    .longName = L"DNG - Digital Negative File Format",
    .fileMask = L"*.dng",
    .shortName = L"DNG Files",
    .mimeType = L"image/dng",
    .describeParams = Dng_DescribeParams,
};

constexpr FormatDescriptor kTiffDescriptor{
    .id = kFormatIdTiff,
    .longName = L"TIFF - Tag Image File Format",
    .fileMask = L"*.tif;*.tiff",
    .shortName = L"TIFF Files",
    .mimeType = L"image/tiff",
    .writeTypes = kWriteTypes,
    .substitutions = kSubstitutions,
    .writeImageType = Rgb8,
    .describeParams = Tiff_DescribeParams,
};

// One pair serves both tables, so a handle is the same class whichever format was probed.
constexpr auto TiffFile_Create = CreateCoder<TiffFile, kTiffOutOfMemory>;
constexpr auto TiffFile_Release = ReleaseCoder<TiffFile, kTiffInvalidArgument>;

// Makes a table entry from a member function at compile time. The signature of a method used below
// is thus tied to its slot: change one and the other must follow.
template <auto Member>
constexpr auto kSlot = &CoderSlot<Member, kTiffInvalidArgument>::Call;

// Only the page info needs a DNG version, which reports the DNG id; opening and decoding are
// shared with TIFF.
constexpr FormatCoderTable kDngCoder{
    .probe = Dng_Probe,
    .create = TiffFile_Create,
    .release = TiffFile_Release,
    .open = kSlot<&TiffFile::TiffFile_Open>,
    .pageInfo = kSlot<&TiffFile::Dng_GetPageInfo>,
    .readPage = kSlot<&TiffFile::Tiff_ReadPage>,
};

constexpr FormatCoderTable kTiffCoder{
    .probe = Tiff_Probe,
    .create = TiffFile_Create,
    .release = TiffFile_Release,
    .open = kSlot<&TiffFile::TiffFile_Open>,
    .pageInfo = kSlot<&TiffFile::Tiff_GetPageInfo>,
    .readPage = kSlot<&TiffFile::Tiff_ReadPage>,
    .prepareWrite = Tiff_PrepareWrite,
    .writePage = kSlot<&TiffFile::Tiff_WritePages>,
    .insertPages = kSlot<&TiffFile::Tiff_WritePagesAt>,
    .deletePages = kSlot<&TiffFile::Tiff_DeletePages>,
    .movePages = kSlot<&TiffFile::Tiff_MovePages>,
};

// A DNG file matches both probes, so DNG comes first.
constexpr std::pair<const FormatDescriptor*, const FormatCoderTable*> kFormats[] = {
    {&kDngDescriptor, &kDngCoder},
    {&kTiffDescriptor, &kTiffCoder},
};

} // namespace

ResultCode TiffFormats_GetInfo(FormatPluginInfo* info)
{
    // The count comes from kFormats, so a new format needs only its row there.
    return FillPluginInfo(info, std::size(kFormats), TiffFormats_GetFormat, kTiffInvalidArgument);
}

ResultCode TiffFormats_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                                 VectorHandlerTable*)
{
    // Index 0 is DNG and 1 is TIFF; from 2 on the index is refused.
    if (index >= std::size(kFormats))
        return kTiffInvalidFormatIndex;
    // Copies two pointers; the records that they lead to are constants and outlive the call.
    const auto [ownDescriptor, ownCoder] = kFormats[index];

    // A record that is too small gets the same code from both plug-ins.
    return FillFormatRecords(*ownDescriptor, *ownCoder, descriptor, coder, kFormatInvalidStructure);
}

void TiffFormats_RegisterAtLoad()
{
    // One function is enough, since the library gets to the formats through it.
    ImgLib_RegisterModule(ImgLib(), TiffFormats_GetInfo);
}
