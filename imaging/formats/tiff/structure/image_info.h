// What the tags of a directory say about its picture.
#pragma once

#include "imaging/formats/tiff/tiff_keys.h"
#include "imaging/pixel_format.h"

struct TiffImageInfo
{
    bool reducedResolution = false;
    uint32_t width = 0;
    uint32_t length = 0;
    uint32_t samplesPerPixel = 1;
    uint32_t bitsPerSample = 1;
    uint32_t bitsPerPixel = 1;
    uint32_t tileWidth = 0; // strips count as tiles of the picture's width
    uint32_t tileLength = 0;
    bool planar = false;
    TiffCompression compression = TiffCompression::None;
    TiffPhotometric photometric = TiffPhotometric::MinIsWhite;
    bool lowBitFirst = false;
    uint32_t orientation = 1;
    uint32_t alphaSample = 0; // 0 without alpha
    uint32_t xResolution = kTiffDefaultDpi;
    uint32_t yResolution = kTiffDefaultDpi;
    uint32_t levelOrQuality = 0; // of a page that is being written

    bool HasAlpha() const { return alphaSample != 0; }

    // The orientations whose first row lies at the bottom of the picture, with or without a turn after it: a mirror
    // image, a transposition or a half turn follows a flip of the rows.
    bool StartsAtBottom() const { return orientation == 3 || orientation == 4 || orientation == 5 || orientation == 7; }
    uint32_t Planes() const { return planar ? samplesPerPixel : 1; }

    void SetSamples(uint32_t samples, uint32_t bits)
    {
        samplesPerPixel = samples;
        bitsPerSample = bits;
        bitsPerPixel = samples * bits;
    }
};

struct TiffDirectory;

// Fills the directory's info from its entries, unless that is done.
void TiffDirectory_ParseInfo(TiffDirectory& directory);

// The format of the page that receives the picture.
PixelFormat TiffImageInfo_PixelFormat(const TiffImageInfo& info);
