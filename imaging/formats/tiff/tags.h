// The tags of TIFF 6.0 and DNG that the plug-in knows, and their values.
#pragma once

#include <cstdint>

// Names the numbers that stand in the file itself, so a value here can't be changed without
// misreading files. The tag and type enums are 16 bits wide because TiffTagEntry overlays the
// stored entry of 12 bytes with them. TreeReader follows SubIfds to child directories, and the
// value of Orientation serves as an index into the step tables of TiffFile.
enum class TiffTag : uint16_t
{
    NewSubfileType = 254,
    SubfileType = 255,
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    Photometric = 262,
    FillOrder = 266,
    DocumentName = 269,
    ImageDescription = 270,
    Make = 271,
    Model = 272,
    StripOffsets = 273,
    Orientation = 274,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    XResolution = 282,
    YResolution = 283,
    PlanarConfiguration = 284,
    T4Options = 292,
    T6Options = 293,
    ResolutionUnit = 296,
    Software = 305,
    DateTime = 306,
    Artist = 315,
    HostComputer = 316,
    Predictor = 317,
    ColorMap = 320,
    TileWidth = 322,
    TileLength = 323,
    TileOffsets = 324,
    TileByteCounts = 325,
    SubIfds = 330,
    InkSet = 332,
    ExtraSamples = 338,
    SampleFormat = 339,
    JpegTables = 347,
    JpegProc = 512,
    JpegInterchangeFormat = 513,
    JpegInterchangeFormatLength = 514,
    JpegQTables = 519,
    JpegDcTables = 520,
    JpegAcTables = 521,
    YCbCrCoefficients = 529,
    YCbCrSubsampling = 530,
    ReferenceBlackWhite = 532,
    JpegStripsRestart = 32934, // private; its writers start the JPEG scan afresh in every strip
    Copyright = 33432,
    PrivateBlock = 34252, // only its place and size are reported
    DngVersion = 50706,
    BlackLevelRepeatDim = 50713,
    BlackLevel = 50714,
    WhiteLevel = 50717,
    ColorMatrix1 = 50721,
    ColorMatrix2 = 50722,
};

// The type sets the size of one value, and with the count it decides whether the values fit in the
// entry's four bytes: two Shorts do, three need 6 bytes and are stored elsewhere. A Rational takes
// 8 bytes, two Longs with the numerator first.
enum class TiffType : uint16_t
{
    Byte = 1,
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
    SignedByte = 6,
    Undefined = 7,
    SignedShort = 8,
    SignedLong = 9,
    SignedRational = 10,
    Float = 11,
    Double = 12,
    Ifd = 13,
};

enum class TiffCompression : uint16_t
{
    None = 1,
    FaxRle = 2,
    Group3 = 3,
    Group4 = 4,
    Lzw = 5,
    OldJpeg = 6,
    Jpeg = 7,
    Deflate = 8,
    FaxRleWords = 32771,
    PackBits = 32773,
    ThunderScan = 32809,
    OldDeflate = 32946,
    SgiLog = 34676,
    SgiLog24 = 34677,
};

// Zero is a real value here, so it can't stand for a missing tag.
enum class TiffPhotometric : uint16_t
{
    MinIsWhite = 0,
    MinIsBlack = 1,
    Rgb = 2,
    Indexed = 3,
    Mask = 4,
    Separated = 5,
    YCbCr = 6,
    CieLab = 8,
    IccLab = 9,
    ItuLab = 10,
    ColourFilterArray = 32803,
    LogL = 32844,
    LogLuv = 32845,
    LinearRaw = 34892,
};

// Horizontal stores differences between neighbouring pixels: the gray samples 10, 12, 15 become
// 10, 2, 3.
enum class TiffPredictor : uint32_t
{
    None = 1,
    Horizontal = 2,
    FloatingPoint = 3,
};

// A mask, unlike the SubfileType constant below it, which is a whole value: a NewSubfileType of 3
// has this bit set as well.
inline constexpr uint32_t kTiffReducedImageBit = 1; // NewSubfileType
inline constexpr uint32_t kTiffReducedImage = 2;    // SubfileType
inline constexpr uint32_t kTiffLowBitFirst = 2;     // FillOrder
inline constexpr uint32_t kTiffChunky = 1;          // PlanarConfiguration
inline constexpr uint32_t kTiffPlanar = 2;
// The fax constants are masks that can be combined: T4Options of 5 means two-dimensional coding
// with fill bits.
inline constexpr uint32_t kTiffFax2dBit = 1;           // T4Options
inline constexpr uint32_t kTiffFaxUncompressedBit = 2; // T6Options too
inline constexpr uint32_t kTiffFaxFillBit = 4;
inline constexpr uint32_t kTiffInch = 2; // ResolutionUnit
inline constexpr uint32_t kTiffCentimetre = 3;
inline constexpr uint32_t kTiffCmykInks = 1;          // InkSet
inline constexpr uint32_t kTiffUnassociatedAlpha = 2; // ExtraSamples
inline constexpr uint32_t kTiffFloatSamples = 3;      // SampleFormat
inline constexpr uint32_t kTiffBaselineJpeg = 1;      // JpegProc

// Both codes mean the same zlib data, so decoding needs no distinction between them.
constexpr bool IsDeflate(TiffCompression compression)
{
    return compression == TiffCompression::Deflate || compression == TiffCompression::OldDeflate;
}

constexpr bool IsSgiLog(TiffCompression compression)
{
    return compression == TiffCompression::SgiLog || compression == TiffCompression::SgiLog24;
}
