/*
 * Holds constant tables that say which parameters the writer of a format takes and which
 * properties its reader reports. Entries used by several formats come first, and then a namespace
 * per format builds its own tables from them. An entry may offer named choices, and a choice may
 * bring a further table that applies only to it, so the tables nest. The functions at the end pass
 * a format's two tables, with the caller's buffer and side, to DescribeParamTables, which does the
 * work.
 */
#include "imaging/formats/standard/format_params.h"

#include "imaging/formats/compression_param.h"
#include "imaging/formats/standard/format_keys.h"

#include <array>

namespace
{

using enum ImageType;
using Entry = FormatParamEntry;

// Takes the choices as `const auto&` because some formats list plain NamedValue arrays and others
// NamedChoice arrays with further parameters. Without a default the entry suits a reader, which
// reports a type instead of choosing one.
constexpr Entry ImageTypeParam(const auto& types, std::optional<PropInt> defaultType = std::nullopt)
{
    return NamedParam(kPropImageType, L"Image Type", types, defaultType);
}

// These five have names of their own because TGA, GIF and others also list some of them singly.
constexpr Entry kTitle = TextParam(kPropTitle, L"Title");
constexpr Entry kAuthor = TextParam(kPropAuthor, L"Author");
constexpr Entry kCreationTime = TextParam(kPropCreationTime, L"Creation Time");
constexpr Entry kSoftware = TextParam(kPropSoftware, L"Software");
constexpr Entry kComment = TextParam(kPropComment, L"Comment");
// The twelve texts that PNG and JNG carry on both sides, in the order in which they are listed.
constexpr Entry kAllTexts[] = {
    kTitle,
    kAuthor,
    TextParam(kPropDescription, L"Description"),
    TextParam(kPropCopyright, L"Copyright"),
    kCreationTime,
    kSoftware,
    TextParam(kPropDisclaimer, L"Disclaimer"),
    TextParam(kPropWarning, L"Warning"),
    TextParam(kPropSource, L"Source"),
    kComment,
    TextParam(kPropAnnotation, L"Annotation"),
    TextParam(kPropUrl, L"URL"),
};

// Puts a format's own entries first and the shared texts after them. `Count` is deduced from the
// braced list: the six entries of the PNG writer give a table of 6 + 12 = 18.
template <size_t Count>
constexpr auto WithAllTexts(const Entry (&entries)[Count])
{
    std::array<Entry, Count + std::size(kAllTexts)> all{};
    // The inner copy returns the position after the last entry it wrote, and the outer copy starts
    // there.
    std::ranges::copy(kAllTexts, std::ranges::copy(entries, all.begin()).out);
    return all;
}

// kDither and kUseDithering set the same property with the same default and differ only in the
// label shown. A table should hold just one of them.
constexpr Entry kDither = NamedParam(kPropDither, L"Dither", kNoYes, true);
constexpr Entry kUseDithering = NamedParam(kPropDither, L"Use Dithering", kNoYes, true);
// The template arguments are the lowest value, the highest and the default: 50 to 9600 DPI, and 96
// if none is given.
constexpr Entry kWrittenDpiX = RangeParam<50, 9600, 96>(kPropDpiX, L"Horizontal DPI");
constexpr Entry kWrittenDpiY = RangeParam<50, 9600, 96>(kPropDpiY, L"Vertical DPI");
constexpr Entry kJpegQuality = RangeParam<1, 100, kDefaultJpegQuality>(kPropJpegQuality, L"JPEG Quality");
// For readers: a file may state any resolution, so neither a range nor a default applies.
constexpr Entry kDpiX = FreeParam(kPropDpiX, L"Horizontal DPI");
constexpr Entry kDpiY = FreeParam(kPropDpiY, L"Vertical DPI");
constexpr Entry kGamma = FreeParam(kPropGamma, L"Gamma", PropType::Double);
// Has no default, so it serves readers; the PNG writer makes its own entry for the same key with a
// default of no.
constexpr Entry kInterlaced = NamedParam(kPropInterlaced, L"Interlaced", kNoYes);
constexpr Entry kStriped = NamedParam(kPropStriped, L"Striped", kNoYes);
constexpr Entry kOriginX = FreeParam(kPropOriginX, L"X origin");
constexpr Entry kOriginY = FreeParam(kPropOriginY, L"Y origin");
// A table of one entry, because a choice takes its further parameters as a table.
constexpr Entry kDitherOnly[] = {kDither};
constexpr NamedValue kRunLengthOrNone[] = {{kCompressionNone, L"No compression"},
                                           {kCompressionRunLength, L"Run-Length"}};

namespace png
{
constexpr Entry kGrayOnly[] = {NamedParam(kPropGray, L"Convert To Gray", kNoYes, false)};
// Takes the entry from kGrayOnly, so the gray conversion has one definition for both tables.
constexpr Entry kDitherAndGray[] = {kDither, kGrayOnly[0]};
// Dithering goes with the types of few colours, and the conversion to gray with the indexed and
// true colour types. The gray types need neither and have no further table.
constexpr NamedChoice kWrittenTypes[] = {
    {BlackWhite, L"Black&White", kDitherOnly},
    {Indexed1, L"Indexed (1bpp)", kDitherAndGray},
    {Indexed2, L"Indexed (2bpp)", kDitherAndGray},
    {Indexed4, L"Indexed (4bpp)", kDitherAndGray},
    {Indexed8, L"Indexed (8bpp)", kDitherAndGray},
    {Gray8, L"Gray (8bpp)"},
    {Gray16, L"Gray (16bpp)"},
    {GrayAlpha8, L"Gray with Alpha (8bpp)"},
    {GrayAlpha16, L"Gray with Alpha (16bpp)"},
    {Rgb8, L"True Color (24bpp)", kGrayOnly},
    {Rgb16, L"True Color (48bpp)", kGrayOnly},
    {Rgba8, L"True Color with Alpha (32bpp)", kGrayOnly},
    {Rgba16, L"True Color with Alpha (64bpp)", kGrayOnly},
};
// Listed apart from kWrittenTypes, not derived from it: there is no black and white here, and the
// true colour labels are spelt with a hyphen. A type added to one list must be added to the other
// by hand.
constexpr NamedValue kReadTypes[] = {
    {Indexed1, L"Indexed (1bpp)"},
    {Indexed2, L"Indexed (2bpp)"},
    {Indexed4, L"Indexed (4bpp)"},
    {Indexed8, L"Indexed (8bpp)"},
    {Gray8, L"Gray (8bpp)"},
    {Gray16, L"Gray (16bpp)"},
    {GrayAlpha8, L"Gray with Alpha (8bpp)"},
    {GrayAlpha16, L"Gray with Alpha (16bpp)"},
    {Rgb8, L"True-Color (24bpp)"},
    {Rgb16, L"True-Color (48bpp)"},
    {Rgba8, L"True-Color with Alpha (32bpp)"},
    {Rgba16, L"True-Color with Alpha (64bpp)"},
};
// 0 to 4 are the filter type numbers that the PNG standard puts before a row. 5 is no such number
// and must not reach the file as one.
constexpr NamedValue kFilters[] = {{0, L"None"}, {1, L"Sub"}, {2, L"Up"}, {3, L"Average"}, {4, L"Paeth"}, {5, L"Auto"}};
// PNG defines no other compression method, so the list has a single value.
constexpr NamedValue kCompressions[] = {{FormatCompression::Deflate, L"Deflate"}};
constexpr auto kWriter = WithAllTexts({
    ImageTypeParam(kWrittenTypes, Rgb8),
    NamedParam(kPropInterlaced, L"Interlaced", kNoYes, false),
    RangeParam<0, 10, 0>(kPropCompressionLevel, L"Compression Level"),
    NamedParam(kPropFilter, L"Filter", kFilters, 0),
    kWrittenDpiX,
    kWrittenDpiY,
});
// The entries describe the same pixels from several sides: Rgba16 has 4 channels of 16 bits, which
// makes 64 bits per pixel. None has a default, since the values come from the file.
constexpr auto kReader = WithAllTexts({
    ImageTypeParam(kReadTypes),
    CompressionParam(kCompressions),
    kDpiX,
    kDpiY,
    FreeParam(kPropBitsPerPixel, L"Bits Per Pixel"),
    RangeParam<1, 4>(kPropChannels, L"Channels"),
    ListParam<1, 2, 4, 8, 16>(kPropBitsPerChannel, L"Bits Per Channel"),
    kInterlaced,
    kGamma,
});
} // namespace png

// The choices of a writer as a reader reports them: without their further parameters.
template <const auto& Choices, typename = std::make_index_sequence<std::size(Choices)>>
struct Plain;

// The index sequence runs over the choices, 0 to 7 for the eight JNG types, and the pack expansion
// makes one value from each. `Choices` is a reference template argument, so the array must have
// static storage duration, as the tables at namespace scope do.
template <const auto& Choices, size_t... Index>
struct Plain<Choices, std::index_sequence<Index...>>
{
    // Only the value and the name are copied, so a reader's labels follow the writer's when those
    // change.
    static constexpr NamedValue kValues[] = {{Choices[Index].value, Choices[Index].name}...};
};

namespace jng
{
constexpr Entry kZipLevel[] = {RangeParam<0, 10, 0>(kPropCompressionLevel, L"ZIP Level")};
// Uses a key of its own, so that the quality of the alpha channel can be set beside kJpegQuality,
// which the same writer lists for the picture.
constexpr Entry kQuality[] = {RangeParam<1, 100, kDefaultJpegQuality>(kPropAlphaJpegQuality, L"Alpha JPEG Quality")};
// The value picks both the coding and the depth of the alpha channel. The PNG codings take a ZIP
// level and the JPEG coding a quality, so a caller sees only the setting that has an effect.
constexpr NamedChoice kAlphaTypes[] = {
    {0, L"PNG (1bpp)", kZipLevel}, {1, L"PNG (2bpp)", kZipLevel},  {2, L"PNG (4bpp)", kZipLevel},
    {3, L"PNG (8bpp)", kZipLevel}, {4, L"PNG (16bpp)", kZipLevel}, {5, L"JPEG (8bpp)", kQuality},
};
// The default, 3, is the value of PNG (8bpp). The table hangs on the types with alpha, which gives
// three levels: Rgba8 offers the alpha type, and alpha type 5 offers a quality from 1 to 100.
constexpr Entry kAlpha[] = {NamedParam(kPropAlphaType, L"Alpha Type", kAlphaTypes, 3)};
constexpr NamedChoice kTypes[] = {
    {Gray8, L"Grayscale (8bpp)"},
    {Gray12, L"Grayscale (12bpp)"},
    {Rgb8, L"True-Color (8bpp)"},
    {Rgb12, L"True-Color (12bpp)"},
    {GrayAlpha8, L"Grayscale with Alpha (8bpp)", kAlpha},
    {GrayAlpha12, L"Grayscale with Alpha (12bpp)", kAlpha},
    {Rgba8, L"True-Color with Alpha (8bpp)", kAlpha},
    {Rgba12, L"True-Color with Alpha (12bpp)", kAlpha},
};
// The same key as the shared kInterlaced entry, but with JPEG's terms as labels instead of yes and
// no.
constexpr NamedValue kInterlaces[] = {{0, L"Sequential"}, {1, L"Progressive"}};
constexpr auto kWriter = WithAllTexts({ImageTypeParam(kTypes, Rgb8), kJpegQuality, kWrittenDpiX, kWrittenDpiY});
// Alpha is reported by entries at the top level here, not under the image type as in the writer,
// because Plain drops the nested tables.
constexpr auto kReader = WithAllTexts({
    ImageTypeParam(Plain<kTypes>::kValues),
    ListParam<8, 12>(kPropBitsPerChannel, L"Bits per Channel"),
    NamedParam(kPropInterlaced, L"Interlace", kInterlaces),
    kDpiX,
    kDpiY,
    NamedParam(kPropAlpha, L"Has Alpha", kNoYes),
    NamedParam(kPropAlphaType, L"Alpha Type", Plain<kAlphaTypes>::kValues),
    kGamma,
});
} // namespace jng

namespace jpeg
{
// Serves both sides; only the writer adds a default.
constexpr NamedValue kTypes[] = {
    {Gray8, L"Gray (8bpp)"}, {Gray12, L"Gray (12bpp)"}, {Rgb8, L"True-Color (8bpp)"}, {Rgb12, L"True-Color (12bpp)"}};
// Only the reader lists these. The writer offers no choice of process.
constexpr NamedValue kProcesses[] = {
    {0, L"Baseline"},
    {1, L"Extended sequential, Huffman"},
    {2, L"Progressive, Huffman"},
    {3, L"Extended sequential, arithmetic"},
    {4, L"Progressive, arithmetic"},
};
constexpr Entry kWriter[] = {ImageTypeParam(kTypes, Rgb8), kJpegQuality, kWrittenDpiX, kWrittenDpiY};
constexpr Entry kReader[] = {
    ImageTypeParam(kTypes),
    ListParam<1, 2>(kPropChannels, L"Channels"),
    ListParam<8, 12>(kPropBitsPerChannel, L"Bits per channel"),
    NamedParam(kPropJpegType, L"Jpeg type", kProcesses),
    kDpiX,
    kDpiY,
};
} // namespace jpeg

namespace jp2k
{
constexpr NamedValue kTypes[] = {{Gray8, L"Grayscale"}, {Rgb8, L"True Color"}};
// JP2 wraps the codestream in a file format with boxes, while JPC is the codestream alone. The
// writer's default, 0, is JP2.
constexpr NamedValue kKinds[] = {{0, L"JP2"}, {1, L"JPC (just codestream)"}};
constexpr Entry kWriter[] = {
    ImageTypeParam(kTypes, Rgb8),
    RangeParam<1, 100, kDefaultJp2Rate>(kPropCompressionLevel, L"Compression Level"),
    NamedParam(kPropJpeg2000Format, L"File format", kKinds, 0),
};
constexpr Entry kReader[] = {ImageTypeParam(kTypes), NamedParam(kPropJpeg2000Format, L"File format", kKinds)};
} // namespace jp2k

namespace gif
{
// GIF allows tables of 2 to 256 colours, so there is a type for each depth from 1 to 8 bits.
constexpr NamedValue kTypes[] = {
    {Indexed1, L"1 Bpp"}, {Indexed2, L"2 Bpp"}, {Indexed3, L"3 Bpp"}, {Indexed4, L"4 Bpp"},
    {Indexed5, L"5 Bpp"}, {Indexed6, L"6 Bpp"}, {Indexed7, L"7 Bpp"}, {Indexed8, L"8 Bpp"},
};
constexpr NamedValue kCompressions[] = {{kCompressionNone, L"No Compression"}, {FormatCompression::Lzw, L"LZW"}};
constexpr Entry kWriter[] = {
    ImageTypeParam(kTypes, Indexed8),
    kDither,
    NamedParam(kPropGray, L"Convert To Grayscale", kNoYes, false),
    kComment,
};
// Unlike the writer, it reports depth, compression and interlacing, which the writer does not
// offer as settings.
constexpr Entry kReader[] = {
    ImageTypeParam(kTypes),
    RangeParam<1, 8>(kPropBitsPerPixel, L"Bits Per Pixel"),
    CompressionParam(kCompressions),
    kInterlaced,
    kComment,
};
} // namespace gif

namespace ico
{
// HighColour15 and HighColour16 share the label "16 Bpp", so only the value tells them apart.
constexpr NamedValue kTypes[] = {
    {Indexed1, L"1 Bpp"},      {Indexed4, L"4 Bpp"}, {Indexed8, L"8 Bpp"}, {HighColour15, L"16 Bpp"},
    {HighColour16, L"16 Bpp"}, {Rgb8, L"24 Bpp"},    {Rgba8, L"32 Bpp"},
};
constexpr NamedValue kAlphas[] = {{0, L"No Alpha Channel"}, {8, L"Has Alpha Channel"}};
// One table serves the writer and the reader. A default added for the writer would therefore turn
// up among the reader's properties too.
constexpr Entry kBothSides[] = {
    ImageTypeParam(kTypes),
    RangeParam<1, 4>(kPropBitsPerPixel, L"Bits Per Pixel"),
    NamedParam(kPropAlpha, L"Alpha Channel", kAlphas),
};
} // namespace ico

namespace pnm
{
// These values travel under kPropCompression but are not values of FormatCompression. What the key
// means depends on the format.
constexpr NamedValue kForms[] = {{0, L"ASCII"}, {1, L"Binary"}};
// The writer's entry, with binary as the default; kForm is the same without one, for the readers.
constexpr Entry kWrittenForm = NamedParam(kPropCompression, L"Format", kForms, 1);
constexpr Entry kForm = NamedParam(kPropCompression, L"Format", kForms);
// Only PBM offers dithering, as its pixels have a single bit; PGM and PPM share the plainer
// kWriter.
constexpr Entry kPbmWriter[] = {kWrittenForm, kUseDithering, kComment};
constexpr Entry kPbmReader[] = {kForm, kComment};
constexpr Entry kWriter[] = {kWrittenForm, kComment};
// The PGM and PPM readers report the same property, kPropMaxValue, and differ in its label.
constexpr Entry kPgmReader[] = {kForm, FreeParam(kPropMaxValue, L"Max Gray Value"), kComment};
constexpr Entry kPpmReader[] = {kForm, FreeParam(kPropMaxValue, L"Max Component Value"), kComment};
} // namespace pnm

namespace jbig
{
constexpr NamedValue kTypes[] = {{BlackWhite, L"Black-and-White"}, {Gray8, L"Gray"}};
constexpr NamedValue kCompressions[] = {{FormatCompression::Jbig, L"ISO JBIG"}, {FormatCompression::Abic, L"ABIC"}};
// The only table of this format; Jbig_DescribeParams gives kNoParams for the writer.
constexpr Entry kReader[] = {
    ImageTypeParam(kTypes),
    CompressionParam(kCompressions),
    RangeParam<1, 255>(kPropBitsPerPixel, L"Bit Planes"),
    RangeParam<1, 255>(kPropLayers, L"Resolution Layers"),
    kStriped,
    kComment,
};
} // namespace jbig

namespace jbig2
{
constexpr NamedValue kCompressions[] = {{FormatCompression::Jbig, L"ISO JBIG"}, {FormatCompression::Mmr, L"MMR"}};
// The values are 0 and 2, so a value is not an index into this array.
constexpr NamedValue kEncodings[] = {{0, L"General"}, {2, L"Symbols"}};
constexpr NamedValue kOrganisations[] = {{0, L"Sequential"}, {1, L"Random-Access"}};
// The default compression is JBIG, with MMR as the alternative. Encoding and file organisation are
// settings of the writer alone; the reader reports neither.
constexpr Entry kWriter[] = {
    kDither,
    kWrittenDpiX,
    kWrittenDpiY,
    CompressionParam(kCompressions, FormatCompression::Jbig),
    NamedParam(kPropEncoding, L"Encoding Type", kEncodings, 0),
    NamedParam(kPropFileOrganisation, L"File Organization", kOrganisations, 0),
};
constexpr Entry kReader[] = {kDpiX, kDpiY, CompressionParam(kCompressions), kStriped, kComment};
} // namespace jbig2

namespace wbmp
{
constexpr Entry kWriter[] = {kUseDithering};
} // namespace wbmp

namespace pcx
{
// The labels begin with the bits per pixel. Dithering is offered up to 8 bits, where the picture
// must fit a limited set of colours.
constexpr NamedChoice kTypes[] = {
    {BlackWhite, L"1 (Mono)", kDitherOnly},
    {Indexed4, L"4 (Indexed)", kDitherOnly},
    {Indexed8, L"8 (Indexed)", kDitherOnly},
    {Rgb8, L"24 (True-Color)"},
};
// The version numbers of the PCX header. 1 has no entry, so look a version up by value and not by
// position.
constexpr NamedValue kVersions[] = {
    {0, L"Version 2.5 of PC Paintbrush"},
    {2, L"Version 2.8 with palette information"},
    {3, L"Version 2.8 without palette information"},
    {4, L"PC Paintbrush for Windows"},
    {5, L"Version 3.0 or later"},
};
// Has its own resolution entries because the upper limit is 19200, twice that of the shared ones.
constexpr Entry kWriter[] = {
    ImageTypeParam(kTypes, Rgb8),
    RangeParam<50, 19200, 96>(kPropDpiX, L"X-DPI"),
    RangeParam<50, 19200, 96>(kPropDpiY, L"Y-DPI"),
};
// Has no image type: the depth in bits per pixel stands for it, and 2 and 3 can occur here
// although the writer offers neither.
constexpr Entry kReader[] = {
    CompressionParam(kRunLengthOrNone),
    ListParam<1, 2, 3, 4, 8, 24>(kPropBitsPerPixel, L"Bits Per Pixel"),
    FreeParam(kPropDpiX, L"X-DPI"),
    FreeParam(kPropDpiY, L"Y-DPI"),
    NamedParam(kPropVersion, L"Version", kVersions),
    kOriginX,
    kOriginY,
};
} // namespace pcx

namespace tga
{
// Only the indexed type has to reduce colours, so it alone offers dithering.
constexpr NamedChoice kTypes[] = {
    {Indexed8, L"Indexed", kDitherOnly},      {Gray8, L"Grayscale"}, {HighColour15, L"HiColor"},
    {HighColourAlpha, L"HiColor with Alpha"}, {Rgb8, L"TrueColor"},  {Rgba8, L"TrueColor with Alpha"},
};
constexpr NamedValue kVersions[] = {{1, L"Version 1.0"}, {2, L"Version 2.0 or later"}};
constexpr Entry kWriter[] = {
    ImageTypeParam(kTypes, Rgba8),
    CompressionParam(kRunLengthOrNone, kCompressionNone),
    kTitle,
    kAuthor,
    kSoftware,
    kComment,
};
// Adds the creation time, which the writer does not take as a parameter, to the four texts that it
// does.
constexpr Entry kReader[] = {
    ImageTypeParam(Plain<kTypes>::kValues),
    CompressionParam(kRunLengthOrNone),
    ListParam<8, 15, 16, 24, 32>(kPropBitsPerPixel, L"Bits Per Pixel"),
    NamedParam(kPropVersion, L"Version", kVersions),
    kOriginX,
    kOriginY,
    kTitle,
    kAuthor,
    kCreationTime,
    kSoftware,
    kComment,
};
} // namespace tga

} // namespace

// The writer's table goes before the reader's, as in the functions below. Both hold the same kind
// of entry, so exchanging them is easy to miss and would describe the wrong side.
uint32_t Png_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, png::kWriter, png::kReader);
}

uint32_t Gif_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, gif::kWriter, gif::kReader);
}

uint32_t Ico_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, ico::kBothSides, ico::kBothSides);
}

uint32_t Pbm_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, pnm::kPbmWriter, pnm::kPbmReader);
}

uint32_t Pgm_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, pnm::kWriter, pnm::kPgmReader);
}

uint32_t Ppm_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, pnm::kWriter, pnm::kPpmReader);
}

// kNoParams stands in the writer's place, so this format describes properties for reading only.
uint32_t Jbig_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, kNoParams, jbig::kReader);
}

uint32_t Jbig2_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, jbig2::kWriter, jbig2::kReader);
}

uint32_t Jp2k_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, jp2k::kWriter, jp2k::kReader);
}

uint32_t Jpeg_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, jpeg::kWriter, jpeg::kReader);
}

// The reverse of JBIG: the writer has one parameter and the reader has no properties to report.
uint32_t Wbmp_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, wbmp::kWriter, kNoParams);
}

uint32_t Jng_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, jng::kWriter, jng::kReader);
}

uint32_t Pcx_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, pcx::kWriter, pcx::kReader);
}

uint32_t Tga_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side)
{
    return DescribeParamTables(buffer, bufferSize, side, tga::kWriter, tga::kReader);
}
