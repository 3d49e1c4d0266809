// The keys of page properties and writer parameters, and the values that several formats share.
#pragma once

#include "foundation/bytes.h"

using PropKey = uint32_t;

// A key is its four characters packed into one number, and the property list finds values by that
// number alone. The characters of each key must therefore differ from those of all others,
// whatever the constants are called.
inline constexpr PropKey kPropImageType = FourCcBe("ITYP");
// Shorter codes are filled up to four characters with a space, which is part of the key.
inline constexpr PropKey kPropFormat = FourCcBe("FMT ");
inline constexpr PropKey kPropBitsPerPixel = FourCcBe("BPP ");
inline constexpr PropKey kPropBitsPerChannel = FourCcBe("BPC ");
inline constexpr PropKey kPropBitsPerSample = FourCcBe("BPS ");
inline constexpr PropKey kPropChannels = FourCcBe("CHAN");
inline constexpr PropKey kPropMaxValue = FourCcBe("MAXV");
inline constexpr PropKey kPropCompression = FourCcBe("COMP");
inline constexpr PropKey kPropCompressionLevel = FourCcBe("CLEV");
inline constexpr PropKey kPropJpegQuality = FourCcBe("JQLT");
inline constexpr PropKey kPropAlphaJpegQuality = FourCcBe("AJQV");
inline constexpr PropKey kPropJpegType = FourCcBe("JPDT");
inline constexpr PropKey kPropDither = FourCcBe("DITH");
inline constexpr PropKey kPropGray = FourCcBe("GRAY");
inline constexpr PropKey kPropAlpha = FourCcBe("ALFA");
inline constexpr PropKey kPropAlphaType = FourCcBe("ATYP");
inline constexpr PropKey kPropInterlaced = FourCcBe("INRL");
inline constexpr PropKey kPropDpiX = FourCcBe("DPIX");
inline constexpr PropKey kPropDpiY = FourCcBe("DPIY");
inline constexpr PropKey kPropGamma = FourCcBe("GAMM"); // a double
inline constexpr PropKey kPropVersion = FourCcBe("VER ");
// Not to be confused with "ITYP", the key of kPropImageType.
inline constexpr PropKey kPropHeaderType = FourCcBe("TYPE");
inline constexpr PropKey kPropPhotometric = FourCcBe("PHOT");
inline constexpr PropKey kPropPredictor = FourCcBe("PRED");
inline constexpr PropKey kPropStriped = FourCcBe("STRP");
inline constexpr PropKey kPropFilter = FourCcBe("FILT");
// The two-dimensional variant of Group 3 fax coding.
inline constexpr PropKey kPropFax2d = FourCcBe("G32D");
inline constexpr PropKey kPropAlignEol = FourCcBe("EOL ");
inline constexpr PropKey kPropEncoding = FourCcBe("ENC ");
inline constexpr PropKey kPropAccess = FourCcBe("ACC ");
inline constexpr PropKey kPropFileOrganisation = FourCcBe("FORG");
inline constexpr PropKey kPropLayers = FourCcBe("LAYE");
inline constexpr PropKey kPropThumbnail = FourCcBe("THUM");
inline constexpr PropKey kPropJpeg2000Format = FourCcBe("J2ST");

// Texts.
inline constexpr PropKey kPropTitle = FourCcBe("TX00");
inline constexpr PropKey kPropAuthor = FourCcBe("TX01");
inline constexpr PropKey kPropDescription = FourCcBe("TX02");
inline constexpr PropKey kPropCopyright = FourCcBe("TX03");
inline constexpr PropKey kPropCreationTime = FourCcBe("TX04");
inline constexpr PropKey kPropSoftware = FourCcBe("TX05");
inline constexpr PropKey kPropDisclaimer = FourCcBe("TX06");
inline constexpr PropKey kPropWarning = FourCcBe("TX07");
inline constexpr PropKey kPropSource = FourCcBe("TX08");
inline constexpr PropKey kPropComment = FourCcBe("TX09");
// The two digits count in hexadecimal, so 0A follows 09.
inline constexpr PropKey kPropAnnotation = FourCcBe("TX0A");
inline constexpr PropKey kPropUrl = FourCcBe("TX0B");
inline constexpr PropKey kPropOtherText = FourCcBe("TXFF"); // under a keyword that has no key of its own
// These texts have a prefix and a numbering of their own, so a test for "TX" does not find them.
inline constexpr PropKey kPropHostComputer = FourCcBe("TT01");
inline constexpr PropKey kPropMake = FourCcBe("TT02");
inline constexpr PropKey kPropModel = FourCcBe("TT03");

// The values of kPropImageType: how a file stores its pixels. The number counts bits per index or per channel.
enum class ImageType : uint32_t
{
    None = 0,
    // One bit per pixel as black and white, kept apart from Indexed1, whose single bit is an index
    // into a palette.
    BlackWhite = 1,
    // From here to Indexed8 the value is the bits per index plus 1: 4 bits give 5, 8 bits give 9.
    // An indexed type can be computed that way only while this run stays unbroken.
    Indexed1 = 2,
    Indexed2 = 3,
    Indexed3 = 4,
    Indexed4 = 5,
    Indexed5 = 6,
    Indexed6 = 7,
    Indexed7 = 8,
    Indexed8 = 9,
    // From here to Rgb16 each kind of pixel takes three values, for 8, 12 and 16 bits per channel
    // in that order.
    Gray8 = 10,
    Gray12 = 11,
    Gray16 = 12,
    GrayAlpha8 = 13,
    GrayAlpha12 = 14,
    GrayAlpha16 = 15,
    Rgb8 = 16,
    Rgb12 = 17,
    Rgb16 = 18,
    // In the two high-colour names the number counts the bits of a whole pixel, not of a channel.
    HighColour15 = 19,
    HighColour16 = 20,
    Rgba8 = 21,
    Rgba12 = 22,
    Rgba16 = 23,
    HighColourAlpha = 24,
    // Far above the raster types, at 0x8000, so the values do not run on without gaps and cannot
    // serve as indices into a table of types.
    Vector = 32768,
};

// Values of kPropCompression.
inline constexpr uint32_t kCompressionNone = 1;
// Both numbers are the ones that TIFF's Compression tag uses, where this one means PackBits.
inline constexpr uint32_t kCompressionRunLength = 32773;
