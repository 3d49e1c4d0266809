/*
 * Builds, at compile time, the tables that describe what the TIFF and DNG writers accept and what
 * their readers report. Single entries and short arrays are defined first, and Joined strings them
 * together into one flat array per format and side. The writer tables are nested: a choice of
 * image type or depth carries its own parameters, one of those is the compression, and some
 * compressions carry further settings. The reader tables are flat lists of values that a file may
 * hold. The two functions at the end pass a writer table and a reader table to DescribeParamTables
 * along with the caller's buffer.
 */
#include "imaging/formats/tiff/tiff_params.h"

#include "imaging/formats/compression_param.h"
#include "imaging/formats/tiff/tiff_keys.h"

#include <array>

namespace
{

using Entry = FormatParamEntry;
using Scheme = TiffCompression;
using Model = TiffPhotometric;
using enum ImageType;

// The length of each part is deduced from its array type, so the result has exactly as many
// entries as the parts and no count is kept by hand. At least one part is required, because a sum
// over an empty pack does not compile.
template <size_t... Counts>
constexpr auto Joined(const Entry (&... parts)[Counts])
{
    std::array<Entry, (Counts + ...)> all{};
    // Each copy returns the end of what it wrote, which is where the next one starts. The comma
    // fold runs from left to right, so the entries keep the order of the arguments.
    auto next = all.begin();
    ((next = std::ranges::copy(parts, next).out), ...);
    return all;
}

// These texts go into all four tables, so a change here shows in TIFF and DNG, writers and readers
// alike.
constexpr Entry kDocumentTexts[] = {
    TextParam(kPropTitle, L"Title"),       TextParam(kPropDescription, L"Description"),
    TextParam(kPropSoftware, L"Software"), TextParam(kPropCreationTime, L"Creation Time"),
    TextParam(kPropAuthor, L"Author"),     TextParam(kPropCopyright, L"Copyright"),
};
// Kept apart from the other texts because the DNG reader table leaves it out while the other three
// include it.
constexpr Entry kHostText[] = {TextParam(kPropHostComputer, L"HostComputer")};
constexpr Entry kDeviceTexts[] = {TextParam(kPropMake, L"Make"), TextParam(kPropModel, L"Model")};

constexpr Entry kThumbnail = NamedParam(kPropThumbnail, L"Thumbnail", kNoYes, false);
constexpr Entry kDither = NamedParam(kPropDither, L"Dither", kNoYes, true);
// Shared by both Deflate lists below, so that the level has the same range with and without a
// predictor.
constexpr Entry kLevel = RangeParam<1, kTiffMaxLevel, kTiffDefaultLevel>(kPropCompressionLevel, L"Compression Level");

constexpr Entry kGroup3Params[] = {NamedParam(kPropFax2d, L"2D Encoding", kNoYes, true),
                                   NamedParam(kPropAlignEol, L"Byte Align EOL", kNoYes, false)};
constexpr Entry kLevelOnly[] = {kLevel};
constexpr Entry kLzwParams[] = {NamedParam(kPropPredictor, L"Use Predictor", kNoYes, true)};
// The predictor entry is not shared with LZW because the value given last differs: true there,
// false here.
constexpr Entry kDeflateParams[] = {kLevel, NamedParam(kPropPredictor, L"Use Predictor", kNoYes, false)};
constexpr Entry kJpegParams[] = {
    RangeParam<1, kTiffMaxQuality, kTiffDefaultQuality>(kPropJpegQuality, L"JPEG Quality")};

// Choices that occur in more than one scheme list are named once, so that the lists cannot drift
// apart in value or text.
constexpr NamedChoice kUncompressed{Scheme::None, L"No Compression"};
constexpr NamedChoice kPackBits{Scheme::PackBits, L"Macintosh PackBits RLE"};
constexpr NamedChoice kLzw{Scheme::Lzw, L"LZW (Lempel-Ziv & Welch)"};
constexpr NamedChoice kDeflate{Scheme::Deflate, L"Deflate compression", kLevelOnly};
// The same scheme and text as kLzw, but with the predictor as a setting. The lists for 1-bit and
// 4-bit images take the plain choices, those for 8-bit samples the predicted ones.
constexpr NamedChoice kPredictedLzw{Scheme::Lzw, kLzw.name, kLzwParams};
constexpr NamedChoice kPredictedDeflate{Scheme::Deflate, kDeflate.name, kDeflateParams};

// Among the writer lists only this one has the CCITT schemes, which encode runs of black and white
// pixels.
constexpr NamedChoice kBilevelSchemes[] = {
    kUncompressed,
    {Scheme::FaxRle, L"CCITT modified Huffman RLE"},
    {Scheme::Group3, L"CCITT Group 3 fax", kGroup3Params},
    {Scheme::Group4, L"CCITT Group 4 fax"},
    kLzw,
    {Scheme::FaxRleWords, L"CCITT RLE with word alignment"},
    kPackBits,
    kDeflate,
};
constexpr NamedChoice kNibbleSchemes[] = {kUncompressed, kLzw, kPackBits, kDeflate};
constexpr NamedChoice kByteSchemes[] = {kUncompressed, kPredictedLzw, kPackBits, kPredictedDeflate};
// This is kByteSchemes with JPEG put in third place. Only Gray8 and Rgb8 use it, so JPEG is not
// offered for indexed images or images with alpha.
constexpr NamedChoice kPhotoSchemes[] = {
    kUncompressed, kPredictedLzw, {Scheme::Jpeg, L"JPEG DCT", kJpegParams}, kPackBits, kPredictedDeflate};

// The reader's kMinIsWhite and kMinIsBlack have the same values but spell the colours in lower
// case, so merging the two sets would change a visible text.
constexpr NamedValue kBilevelModels[] = {{Model::MinIsWhite, L"Min value is White"},
                                         {Model::MinIsBlack, L"Min value is Black"}};

// The value given last, here Group4, must stay among the schemes of its list. The same holds for
// the lists below when a scheme is removed.
constexpr Entry kForBilevel[] = {NamedParam(kPropPhotometric, L"Photometric", kBilevelModels, Model::MinIsWhite),
                                 kDither, CompressionParam(kBilevelSchemes, Scheme::Group4)};
constexpr Entry kForNibbles[] = {CompressionParam(kNibbleSchemes, Scheme::Deflate), kDither,
                                 NamedParam(kPropGray, L"Grayscale Palette", kNoYes, true)};
constexpr Entry kForAlpha[] = {CompressionParam(kByteSchemes, Scheme::Deflate)};
// Takes over the first entry of kForAlpha, so reordering or changing that list also changes what
// 8-bit indexed images offer.
constexpr Entry kForIndexed[] = {kForAlpha[0], kDither};
constexpr Entry kForPhotos[] = {CompressionParam(kPhotoSchemes, Scheme::PackBits)};

// Each image type brings the parameters that apply to it. Choosing BlackWhite, for instance, leads
// to photometric, dither and compression, and choosing Group 3 there leads on to the two fax
// settings.
constexpr NamedChoice kWrittenTypes[] = {
    {BlackWhite, L"1 (Black & White)", kForBilevel},   {Indexed4, L"4 (Indexed)", kForNibbles},
    {Indexed8, L"8 (Indexed)", kForIndexed},           {Gray8, L"8 (GrayScale)", kForPhotos},
    {GrayAlpha8, L"16 (Gray with Alpha)", kForAlpha},  {Rgb8, L"24 (True-Color)", kForPhotos},
    {Rgba8, L"32 (True-Color with Alpha)", kForAlpha},
};

// Both writers differ only in their first entry, the one that selects the kind of image.
// Everything after it is common.
constexpr auto WriterParams(const Entry& kind)
{
    const Entry head[] = {kind, RangeParam<50, 9600, kTiffDefaultDpi>(kPropDpiX, L"X-DPI"),
                          RangeParam<50, 9600, kTiffDefaultDpi>(kPropDpiY, L"Y-DPI"), kThumbnail};
    // Joined copies the entries, so the local array may end with this function. The result has 4 +
    // 6 + 1 + 2 = 13 entries.
    return Joined(head, kDocumentTexts, kHostText, kDeviceTexts);
}

constexpr auto kTiffWriterParams = WriterParams(NamedParam(kPropImageType, L"Image type", kWrittenTypes, Rgb8));

// DNG selects by plain bits per pixel under a key of its own, not by image type. Both depths have
// alpha and therefore share kForAlpha.
constexpr NamedChoice kDngDepths[] = {{16, L"16 Bits Per Pixel (Grayscale with Alpha)", kForAlpha},
                                      {32, L"32 Bits Per Pixel (True Color with Alpha)", kForAlpha}};
constexpr auto kDngWriterParams = WriterParams(NamedParam(kPropBitsPerPixel, L"Bits Per Pixel", kDngDepths, 16));

// The same types and texts as in kWrittenTypes, without nested parameters. The two lists are
// separate, so a new type has to be added to both.
constexpr NamedValue kTiffTypes[] = {
    {BlackWhite, L"1 (Black & White)"},
    {Indexed4, L"4 (Indexed)"},
    {Indexed8, L"8 (Indexed)"},
    {Gray8, L"8 (GrayScale)"},
    {GrayAlpha8, L"16 (Gray with Alpha)"},
    {Rgb8, L"24 (True-Color)"},
    {Rgba8, L"32 (True-Color with Alpha)"},
};

// Wider than what the writers offer: the old JPEG and Deflate variants, ThunderScan and the two
// SGI Log schemes occur only in files that are read. Some texts differ from the writer's as well.
constexpr NamedValue kTiffSchemes[] = {
    {Scheme::None, L"No Compression"},
    {Scheme::FaxRle, L"CCITT modified Huffman RLE"},
    {Scheme::Group3, L"CCITT Group 3 fax"},
    {Scheme::Group4, L"CCITT Group 4 fax"},
    {Scheme::Lzw, L"Lempel-Ziv  & Welch"},
    {Scheme::OldJpeg, L"JPEG (Old style 6.0 spec.)"},
    {Scheme::Jpeg, L"JPEG DCT"},
    {Scheme::FaxRleWords, L"CCITT RLE with word alignment"},
    {Scheme::PackBits, L"Macintosh PackBits RLE"},
    {Scheme::ThunderScan, L"ThunderScan RLE"},
    {Scheme::Deflate, L"Deflate compression, 6.0 spec."},
    {Scheme::OldDeflate, L"Deflate compression"},
    {Scheme::SgiLog, L"SGI Log Luminance RLE"},
    {Scheme::SgiLog24, L"SGI Log 24-bit packed"},
};

constexpr NamedValue kMinIsWhite{Model::MinIsWhite, L"Min value is white"};
constexpr NamedValue kMinIsBlack{Model::MinIsBlack, L"Min value is black"};
constexpr NamedValue kRgbModel{Model::Rgb, L"RGB color model"};

constexpr NamedValue kTiffModels[] = {
    kMinIsWhite,
    kMinIsBlack,
    kRgbModel,
    {Model::Indexed, L"color map indexed"},
    {Model::Mask, L"holdout mask"},
    {Model::Separated, L"color separations usually CMYK"},
    {Model::YCbCr, L"YCbCr CCIR 601"},
    {Model::CieLab, L"1976 CIE L*a*b*"},
    {Model::IccLab, L"ICC L*a*b* [Adobe TIFF Technote 4]"},
    {Model::ItuLab, L"ITU L*a*b*"},
    {Model::LogL, L"CIE Log2(L)"},
    {Model::LogLuv, L"CIE Log2(L) (u',v')"},
};

constexpr NamedValue kDngTypes[] = {
    {Gray8, L"8 (GrayScale)"}, {Gray16, L"16 (GrayScale)"}, {Rgb8, L"24 (True-Color)"}, {Rgb16, L"48 (True-Color)"}};
constexpr NamedValue kDngSchemes[] = {{Scheme::None, L"No Compression"}, {Scheme::Jpeg, L"JPEG DCT"}};
constexpr NamedValue kDngModels[] = {kMinIsWhite,
                                     kMinIsBlack,
                                     kRgbModel,
                                     {Model::ColourFilterArray, L"Color Filter Array"},
                                     {Model::LinearRaw, L"Linear Raw"}};

// Taking the lists by reference keeps their array types. Passed by value they would decay to
// pointers and lose the lengths that Joined needs.
constexpr auto ReaderParams(const auto& types, const auto& schemes, const auto& models, const auto&... rest)
{
    // The resolutions are free values here, whereas the writers limit them to 50 through 9600.
    const Entry head[] = {
        kThumbnail,
        NamedParam(kPropImageType, L"Image Type", types),
        CompressionParam(schemes),
        NamedParam(kPropPhotometric, L"Photometric Interpretation", models),
        FreeParam(kPropDpiX, L"Horizontal DPI"),
        FreeParam(kPropDpiY, L"Vertical DPI"),
    };
    // With a head of six, TIFF comes to 6 + 2 + 6 + 1 + 2 = 17 entries and DNG to 6 + 2 + 6 + 2 +
    // 4 = 20.
    return Joined(head, rest...);
}

constexpr Entry kTiffBits[] = {ListParam<1, 4, 8, 16, 24, 32, 48, 64>(kPropBitsPerPixel, L"Bits Per Pixel"),
                               ListParam<1, 4, 8, 16, 32>(kPropBitsPerSample, L"Bits Per Sample")};
// Compared with TIFF, the depths of 1, 4 and 64 bits are gone and 96 is added, which is three
// samples of 32 bits.
constexpr Entry kDngBits[] = {ListParam<8, 16, 24, 32, 48, 96>(kPropBitsPerPixel, L"Bits Per Pixel"),
                              ListParam<8, 16, 32>(kPropBitsPerSample, L"Bits Per Sample")};
constexpr Entry kCameraTexts[] = {
    TextParam(kPropDngVersion, L"DNG Version"),
    TextParam(kPropCameraModel, L"Camera Model"),
    TextParam(kPropCameraSerialNumber, L"Camera Serial Number"),
    TextParam(kPropLensInfo, L"Camera Lens Info"),
};

constexpr auto kTiffReaderParams =
    ReaderParams(kTiffTypes, kTiffSchemes, kTiffModels, kTiffBits, kDocumentTexts, kHostText, kDeviceTexts);
constexpr auto kDngReaderParams =
    ReaderParams(kDngTypes, kDngSchemes, kDngModels, kDngBits, kDocumentTexts, kDeviceTexts, kCameraTexts);

} // namespace

// Both tables are passed on, together with the side that tells which one the caller wants.
uint32_t Tiff_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, kTiffWriterParams, kTiffReaderParams);
}

uint32_t Dng_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, kDngWriterParams, kDngReaderParams);
}
