// libjpeg's precision is fixed when it is compiled, so it is linked in twice. These interfaces hide which copy is at
// work. Every operation throws JpegError when the library fails; the object is then only good for being destroyed.
#pragma once

#include "codecs/jpeg/libjpeg/source.h"
#include "codecs/jpeg/libjpeg/workspace.h"

namespace jpeg
{

// The numbers are libjpeg's.
enum class ColourSpace : uint32_t
{
    Unknown,
    Grey,
    Rgb,
    YCbCr,
    Cmyk,
    Ycck,
    Bgr = 8, // one of libjpeg-turbo's extensions
};

enum class DensityUnit : uint8_t
{
    AspectRatio,
    Inch,
    Centimetre,
};

struct Header
{
    uint32_t width;
    uint32_t height;
    uint32_t precision;
    ColourSpace colourSpace;
    JpegProcess process;
    DensityUnit densityUnit;
    uint16_t xDensity;
    uint16_t yDensity;
    uint64_t wholePictureBytes; // the coefficients that a datastream of several scans keeps until its last; else 0
};

// The frame is one for the other copy of the library.
struct WrongPrecision : JpegError
{
    uint32_t framePrecision;
};

class Decompressor : public CMemObject
{
public:
    virtual ~Decompressor() = default;

    // Takes back the bytes that the source delivered and the library has not looked at.
    virtual ByteSpan TakeUnreadInput() = 0;

    // Reads up to the first scan. Without `requireImage`, tables-only datastreams may come before it.
    virtual void ReadHeader(bool requireImage) = 0;
    virtual Header GetHeader() const = 0;

    // `smoothChroma` interpolates subsampled colours between their samples, which makes the library read ahead of
    // the rows that it delivers. Without it each sample is repeated over its block.
    virtual void Start(ColourSpace output, bool smoothChroma) = 0;
    virtual ColourSpace OutputColourSpace() const = 0;

    // 8-bit samples, which the caller may change; valid until the next call. They go to `target` when it is given,
    // which must have room for the row, and otherwise to a row of the decompressor's own.
    virtual MutableByteSpan ReadRow(uint8_t* target) = 0;

    // The data of the next row starts at a byte boundary, with the DC predictions at 0.
    virtual void Resynchronise() = 0;
    virtual void Finish() = 0;
};

class Compressor : public CMemObject
{
public:
    virtual ~Compressor() = default;

    virtual void Configure(bool colour, uint32_t width, uint32_t height, uint8_t quality) = 0;
    virtual void SetDotsPerInch(uint16_t x, uint16_t y) = 0;
    virtual void WriteTables() = 0;

    // Pulls every row from the owner's GetPixels.
    virtual void WriteImage(bool withTables) = 0;
};

// One copy of the library. The factories answer null when memory is exhausted.
struct Library
{
    Owned<Decompressor> (*createDecompressor)(Source& source, Workspace& workspace);
    Owned<Compressor> (*createCompressor)(CJpegCodec& owner);
};

extern const Library kLibrary8;
extern const Library kLibrary12;

} // namespace jpeg
