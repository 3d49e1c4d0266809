// The adapter to libjpeg for 8- and 12-bit datastreams. A format module derives from it and supplies the four
// operations through which compressed bytes and rows move; rows hold 8-bit samples whatever the precision.
#pragma once

#include "codecs/codec_results.h"
#include "foundation/bytes.h"
#include "foundation/memory/owned.h"

// Every error of the library. PutPixels, GetPixels, Read and Write may throw it too, to abandon an operation.
struct JpegError
{
    ResultCode code = kCodecCorruptFile;
};

enum class JpegProcess : uint32_t
{
    Baseline,
    Extended,
    Progressive,
    ExtendedArithmetic,
    ProgressiveArithmetic,
};

enum class JpegDecodeMode : uint32_t
{
    BgrOrCmyk = 0, // grey, B,G,R or four inks
    Rgb = 1,       // grey or R,G,B from any datastream
    RgbOrCmyk = 2, // grey, R,G,B or four components as they are stored
    Bgr = 3,       // grey or B,G,R from any datastream, decoded in place where the module offers one
};

// Where the library keeps the buffers of a whole picture, which progressive and multi-scan datastreams need: in memory
// up to `memoryBytes`, and beyond that in temporary files in `tempFolder`, of which `windowBytes` are in memory at a
// time. Without a folder they are all tried in memory.
struct JpegWorkspace
{
    uint64_t memoryBytes = UINT64_MAX;
    uint32_t windowBytes = 0;
    const wchar_t* tempFolder = nullptr; // ends in a backslash
};

// The work of the codec's decoders so far.
struct JpegWorkCounts
{
    uint64_t mostBytesHeld = 0; // by the library at one time
    uint32_t filesOpened = 0;
    uint32_t transfers = 0; // to and from the files
    uint64_t bytesWritten = 0;
    uint64_t bytesRead = 0;
};

namespace jpeg
{
class Compressor;
class Decompressor;
class Source;
class Workspace;
struct Header;
} // namespace jpeg

class CJpegCodec
{
public:
    static constexpr int32_t kAllRows = -1;

    CJpegCodec();
    CJpegCodec(const CJpegCodec&) = delete;
    CJpegCodec& operator=(const CJpegCodec&) = delete;
    virtual ~CJpegCodec();

    // Fills the public fields. Not to be called between the Decode calls of one image.
    ResultCode ReadHeader();

    // Hands `rowBudget` rows to PutPixels, reading the header first when that is still to be done. Answers
    // kCodecOk when the image is complete, and kOk when the budget ran out first: the next call then expects data
    // that starts afresh at a byte boundary, as the strips of old TIFF files do. After a failure the rows that were
    // delivered are good. With `keepSourceColour` three components arrive as they are stored, without conversion to
    // R,G,B.
    ResultCode Decode(JpegDecodeMode mode, int32_t rowBudget = kAllRows, bool keepSourceColour = false);

    // Decodes one datastream after another, each with the tables that earlier ones defined. After a failure or
    // Destroy, DecodeStrip keeps failing until the next InitDecompress.
    ResultCode InitDecompress();
    ResultCode DecodeStrip(bool keepSourceColour, JpegDecodeMode mode = JpegDecodeMode::Rgb);
    void Destroy();

    // The encoders take grey or R,G,B rows from GetPixels, and report every failure by throwing JpegError.
    ResultCode Encode(bool colour, uint32_t imageWidth, uint32_t imageHeight, uint8_t quality);

    // A tables-only datastream, and then the image without its tables.
    ResultCode WriteTables(bool colour, uint32_t imageWidth, uint32_t imageHeight, uint8_t quality);
    ResultCode EncodeAbbreviated();

    // Delivers up to a buffer of compressed bytes; 0 at the end.
    virtual uint32_t Read(MutableByteSpan /*buffer*/) { return 0; }
    virtual void Write(ByteSpan /*data*/) {}

    // One whole row a call, from the top.
    virtual void PutPixels(ByteSpan /*row*/) {}

    // In the mode Bgr, where the next row may be decoded, saving a copy: room for the whole row, or null. The row then
    // comes to PutPixels in that place.
    virtual uint8_t* RowInPlace() { return nullptr; }
    virtual void GetPixels(MutableByteSpan /*row*/) {}

    // What the last header said.
    bool isColour = false;
    uint32_t width = 0;
    uint32_t height = 0;
    JpegProcess processType = JpegProcess::Baseline;
    uint32_t dataPrecision = 0;
    uint64_t wholePictureBytes = 0; // what the library holds of a progressive or multi-scan picture while it decodes

    // Dots per inch, 1 when unknown: set by ReadHeader, and written by Encode when both are above 1.
    uint32_t xDpi = 0;
    uint32_t yDpi = 0;

    // 8 or 12 bits: what the encoders write. A header that is read replaces it by the frame's.
    uint32_t precision = 8;

    // Subsampled colours are interpolated, as most decoders do. Off, each sample is repeated over its block, as TIFF
    // readers show old-style JPEG. A budgeted Decode always repeats them, since interpolation reads ahead.
    bool smoothChroma = true;

    // Read when a decoder is made.
    JpegWorkspace workspace;
    JpegWorkCounts workCounts;

private:
    void CreateDecompressor();
    jpeg::Header ReadFrameHeader(bool requireImage);
    void DeliverRow(JpegDecodeMode mode);
    Owned<jpeg::Compressor> CreateCompressor();

    Owned<jpeg::Source> m_source;
    Owned<jpeg::Workspace> m_workspace;
    Owned<jpeg::Decompressor> m_decompressor;
    Owned<jpeg::Compressor> m_compressor; // between WriteTables and EncodeAbbreviated
    uint32_t m_imageRows = 0;
    uint32_t m_rowsDelivered = 0;
    bool m_headerRead = false;
    bool m_startPending = false;
    bool m_stripDecoderReady = false;
};
