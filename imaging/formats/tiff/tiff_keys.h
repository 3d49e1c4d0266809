// The formats' ids, their own property keys, and the tags behind the text properties.
#pragma once

#include "imaging/formats/tiff/tags.h"
#include "imaging/properties/keys.h"

// The ids take four characters each, which is why "DNG " ends in a space. Both descriptors and the
// format property of a page use them, so the two places agree.
inline constexpr uint32_t kFormatIdTiff = FourCcBe("TIFF");
inline constexpr uint32_t kFormatIdDng = FourCcBe("DNG ");

// Place and size of the PrivateBlock tag's data, as two separate properties.
inline constexpr PropKey kPropPrivateBlockOffset = 0x4C494701;
inline constexpr PropKey kPropPrivateBlockCount = 0x4C494702;
inline constexpr PropKey kPropDngVersion = FourCcBe("DVer");
inline constexpr PropKey kPropCameraModel = FourCcBe("DCam");
inline constexpr PropKey kPropCameraSerialNumber = FourCcBe("SVum");
inline constexpr PropKey kPropLensInfo = FourCcBe("Lens");

inline constexpr uint32_t kTiffDefaultDpi = 96;
inline constexpr uint32_t kTiffDefaultLevel = 7;
inline constexpr uint32_t kTiffMaxLevel = 10;
inline constexpr uint32_t kTiffDefaultQuality = 75;
inline constexpr uint32_t kTiffMaxQuality = 100;

struct TiffTextTag
{
    TiffTag tag;
    PropKey key;
};

// Each tag and each key occurs once, so the table can be searched from either side. A new text
// property needs its tag in TiffTag and a row here.
inline constexpr TiffTextTag kTiffTextTags[] = {
    {TiffTag::DocumentName, kPropTitle},  {TiffTag::ImageDescription, kPropDescription},
    {TiffTag::Make, kPropMake},           {TiffTag::Model, kPropModel},
    {TiffTag::Software, kPropSoftware},   {TiffTag::DateTime, kPropCreationTime},
    {TiffTag::Artist, kPropAuthor},       {TiffTag::HostComputer, kPropHostComputer},
    {TiffTag::Copyright, kPropCopyright},
};
