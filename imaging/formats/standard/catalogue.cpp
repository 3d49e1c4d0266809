#include "imaging/formats/standard/catalogue.h"

#include "imaging/formats/standard/format_params.h"

namespace
{

using enum PixelFormat;
using Type = ImageType;

constexpr WriteType kPngWriteTypes[] = {
    {Mono, Type::Indexed1},        {Indexed, Type::Indexed8}, {Gray, Type::Gray8},
    {GrayAlpha, Type::GrayAlpha8}, {Bgr24, Type::Rgb8},       {Bgra32, Type::Rgba8},
};
constexpr WriteType kGifWriteTypes[] = {{Mono, Type::Indexed1}};
constexpr WriteType kJpegWriteTypes[] = {
    {Mono, Type::Rgb8},       {Indexed, Type::Rgb8}, {Gray, Type::Gray8},
    {GrayAlpha, Type::Gray8}, {Bgr24, Type::Rgb8},   {Bgra32, Type::Rgb8},
};
constexpr WriteType kJngWriteTypes[] = {
    {Mono, Type::Rgb8},  {Indexed, Type::Rgb8}, {Gray, Type::Gray8}, {GrayAlpha, Type::GrayAlpha8},
    {Bgr24, Type::Rgb8}, {Bgra32, Type::Rgba8},
};
constexpr WriteType kPcxWriteTypes[] = {
    {Mono, Type::Indexed4},      {Indexed, Type::Indexed8}, {Gray, Type::Indexed8},
    {GrayAlpha, Type::Indexed8}, {Bgr24, Type::Rgb8},       {Bgra32, Type::Rgb8},
};
constexpr WriteType kTgaWriteTypes[] = {
    {Mono, Type::Indexed8},   {Indexed, Type::Indexed8}, {Gray, Type::Gray8},
    {GrayAlpha, Type::Rgba8}, {Bgr24, Type::Rgb8},       {Bgra32, Type::Rgba8},
};

constexpr TypeSubstitution kPngSubstitutions[] = {
    {Type::Indexed3, Type::Indexed4}, {Type::Indexed5, Type::Indexed8},     {Type::Indexed6, Type::Indexed8},
    {Type::Indexed7, Type::Indexed8}, {Type::Gray12, Type::Gray16},         {Type::GrayAlpha12, Type::GrayAlpha16},
    {Type::Rgb12, Type::Rgb16},       {Type::HighColour15, Type::Rgb8},     {Type::HighColour16, Type::Rgb8},
    {Type::Rgba12, Type::Rgba16},     {Type::HighColourAlpha, Type::Rgba8},
};
constexpr TypeSubstitution kGifSubstitutions[] = {{Type::BlackWhite, Type::Indexed1}};
constexpr TypeSubstitution kJp2kSubstitutions[] = {
    {Type::BlackWhite, Type::Gray8},  {Type::Gray8, Type::Gray8},      {Type::Gray12, Type::Gray8},
    {Type::Gray16, Type::Gray8},      {Type::GrayAlpha8, Type::Gray8}, {Type::GrayAlpha12, Type::Gray8},
    {Type::GrayAlpha16, Type::Gray8},
};
constexpr TypeSubstitution kJpegSubstitutions[] = {
    {Type::BlackWhite, Type::Gray8},   {Type::Gray16, Type::Gray12},      {Type::GrayAlpha8, Type::Gray8},
    {Type::GrayAlpha12, Type::Gray12}, {Type::GrayAlpha16, Type::Gray12}, {Type::Rgb16, Type::Rgb12},
    {Type::Rgba16, Type::Rgb12},
};
constexpr TypeSubstitution kJngSubstitutions[] = {
    {Type::BlackWhite, Type::Gray8}, {Type::Indexed1, Type::Rgb8},           {Type::Indexed2, Type::Rgb8},
    {Type::Indexed3, Type::Rgb8},    {Type::Indexed4, Type::Rgb8},           {Type::Indexed5, Type::Rgb8},
    {Type::Indexed6, Type::Rgb8},    {Type::Indexed7, Type::Rgb8},           {Type::Indexed8, Type::Rgb8},
    {Type::Gray16, Type::Gray12},    {Type::GrayAlpha16, Type::GrayAlpha12}, {Type::Rgb16, Type::Rgb12},
    {Type::Rgba16, Type::Rgba12},
};
constexpr TypeSubstitution kPcxSubstitutions[] = {
    {Type::Indexed1, Type::Indexed4}, {Type::Indexed2, Type::Indexed4}, {Type::Indexed3, Type::Indexed4},
    {Type::Indexed5, Type::Indexed8}, {Type::Indexed6, Type::Indexed8}, {Type::Indexed7, Type::Indexed8},
    {Type::Gray8, Type::Indexed8},    {Type::Gray12, Type::Indexed8},   {Type::Gray16, Type::Indexed8},
};
constexpr TypeSubstitution kTgaSubstitutions[] = {
    {Type::Indexed1, Type::Indexed8}, {Type::Indexed2, Type::Indexed8}, {Type::Indexed3, Type::Indexed8},
    {Type::Indexed4, Type::Indexed8}, {Type::Indexed5, Type::Indexed8}, {Type::Indexed6, Type::Indexed8},
    {Type::Indexed7, Type::Indexed8}, {Type::Gray12, Type::Gray8},      {Type::Gray16, Type::Gray8},
    {Type::Rgb12, Type::Rgb8},        {Type::Rgb16, Type::Rgb8},        {Type::HighColour16, Type::HighColour15},
};

} // namespace

constinit const FormatDescriptor kPngDescriptor{
    .id = FourCcBe("PNG "),
    .longName = L"PNG - Portable Network Graphic",
    .fileMask = L"*.png",
    .shortName = L"Portable Network Graphic",
    .mimeType = L"image/png",
    .writeTypes = kPngWriteTypes,
    .substitutions = kPngSubstitutions,
    .writeImageType = Type::Rgba8,
    .describeParams = Png_DescribeParams,
};

constinit const FormatDescriptor kGifDescriptor{
    .id = FourCcBe("GIF "),
    .longName = L"GIF - Compuserve GIF",
    .fileMask = L"*.gif",
    .shortName = L"Compuserve GIF",
    .mimeType = L"image/gif",
    .writeTypes = kGifWriteTypes,
    .substitutions = kGifSubstitutions,
    .writeImageType = Type::Indexed8,
    .describeParams = Gif_DescribeParams,
};

constinit const FormatDescriptor kIcoDescriptor{
    .id = FourCcBe("ICO "),
    .flags = FormatFlags::MultiPage,
    .longName = L"ICO - Windows Icon",
    .fileMask = L"*.ico",
    .shortName = L"Windows Icon",
    .mimeType = L"image/x-icon",
    .describeParams = Ico_DescribeParams,
};

constinit const FormatDescriptor kPbmDescriptor{
    .id = FourCcBe("PBM "),
    .longName = L"PBM - Portable Bitmap",
    .fileMask = L"*.pbm",
    .shortName = L"Portable Bitmap",
    .mimeType = L"image/x-pbm",
    .writeImageType = Type::BlackWhite,
    .describeParams = Pbm_DescribeParams,
};

constinit const FormatDescriptor kPgmDescriptor{
    .id = FourCcBe("PGM "),
    .longName = L"PGM - Portable Graymap",
    .fileMask = L"*.pgm",
    .shortName = L"Portable Graymap",
    .mimeType = L"image/x-pgm",
    .writeImageType = Type::Gray8,
    .describeParams = Pgm_DescribeParams,
};

constinit const FormatDescriptor kPpmDescriptor{
    .id = FourCcBe("PPM "),
    .longName = L"PPM - Portable Pixelmap",
    .fileMask = L"*.ppm",
    .shortName = L"Portable Pixelmap",
    .mimeType = L"image/x-ppm",
    .writeImageType = Type::Rgb8,
    .describeParams = Ppm_DescribeParams,
};

constinit const FormatDescriptor kJbigDescriptor{
    .id = FourCcBe("JBIG"),
    .flags = FormatFlags::MultiPage,
    .longName = L"JBIG - Joint Bi-level Image experts Group",
    .fileMask = L"*.jbg",
    .shortName = L"Joint Bi-level Image experts Group",
    .mimeType = L"image/x-jbig",
    .describeParams = Jbig_DescribeParams,
};

constinit const FormatDescriptor kJbig2Descriptor{
    .id = FourCcBe("JBG2"),
    .longName = L"JBIG2 - Joint Bi-level Image experts Group v2",
    .fileMask = L"*.jb2",
    .shortName = L"Joint Bi-level Image experts Group v2",
    .mimeType = L"image/x-jbig2",
    .writeImageType = Type::BlackWhite,
    .describeParams = Jbig2_DescribeParams,
};

constinit const FormatDescriptor kJp2kDescriptor{
    .id = FourCcBe("JP2K"),
    .longName = L"JPEG2000 - JPEG 2000",
    .fileMask = L"*.jp2;*.jpc;*.j2k",
    .shortName = L"JPEG 2000",
    .mimeType = L"image/x-jp2",
    .writeTypes = kJpegWriteTypes,
    .substitutions = kJp2kSubstitutions,
    .writeImageType = Type::Rgb8,
    .describeParams = Jp2k_DescribeParams,
};

constinit const FormatDescriptor kJpegDescriptor{
    .id = FourCcBe("JPEG"),
    .longName = L"JPEG - Joint Photographic Experts Group",
    .fileMask = L"*.jpg;*.jpeg",
    .shortName = L"JPEG",
    .mimeType = L"image/x-jpeg",
    .writeTypes = kJpegWriteTypes,
    .substitutions = kJpegSubstitutions,
    .writeImageType = Type::Rgb8,
    .describeParams = Jpeg_DescribeParams,
};

constinit const FormatDescriptor kWbmpDescriptor{
    .id = FourCcBe("WBMP"),
    .longName = L"WBMP - Wireless Mono Bitmap",
    .fileMask = L"*.wbm;*.wbmp",
    .shortName = L"Wireless Mono Bitmap",
    .mimeType = L"image/x-wbmp",
    .writeImageType = Type::BlackWhite,
    .describeParams = Wbmp_DescribeParams,
};

constinit const FormatDescriptor kJngDescriptor{
    .id = FourCcBe("JNG "),
    .longName = L"JNG - JPEG Network Graphic",
    .fileMask = L"*.jng",
    .shortName = L"JPEG Network Graphic",
    .mimeType = L"image/jng",
    .writeTypes = kJngWriteTypes,
    .substitutions = kJngSubstitutions,
    .writeImageType = Type::Rgba8,
    .describeParams = Jng_DescribeParams,
};

constinit const FormatDescriptor kPcxDescriptor{
    .id = FourCcBe("PCX "),
    .longName = L"PCX - PC Paintbrush File Format",
    .fileMask = L"*.pcx;*.pcc",
    .shortName = L"PC Paintbrush File Format",
    .mimeType = L"image/x-pcx",
    .writeTypes = kPcxWriteTypes,
    .substitutions = kPcxSubstitutions,
    .writeImageType = Type::Rgb8,
    .describeParams = Pcx_DescribeParams,
};

constinit const FormatDescriptor kDcxDescriptor{
    .id = FourCcBe("DCX "),
    .flags = FormatFlags::Readable | FormatFlags::Writable | FormatFlags::DeletesPages | FormatFlags::MovesPages |
             FormatFlags::InsertsPages | FormatFlags::MultiPage,
    .longName = L"DCX - Multipage PCX",
    .fileMask = L"*.dcx",
    .shortName = L"Multipage PCX",
    .mimeType = L"image/x-dcx",
    .writeTypes = kPcxWriteTypes,
    .substitutions = kPcxSubstitutions,
    .writeImageType = Type::Rgb8,
    .describeParams = Pcx_DescribeParams,
};

constinit const FormatDescriptor kTgaDescriptor{
    .id = FourCcBe("TGA "),
    .longName = L"TGA - Truevision Targa",
    .fileMask = L"*.tga;*.vda;*.icb;*.vst;*.tpic",
    .shortName = L"Truevision Targa",
    .mimeType = L"image/x-tga",
    .writeTypes = kTgaWriteTypes,
    .substitutions = kTgaSubstitutions,
    .writeImageType = Type::Rgba8,
    .describeParams = Tga_DescribeParams,
};
