// The imaging library's adapter to OpenJPEG: whole JPEG 2000 images to and from 8-bit rows. A format module derives
// from it and supplies Read and Seek for the file that is read, and Write and SeekOut for what is produced.
#pragma once

#include "codecs/codec_results.h"
#include "codecs/jpeg2000/header_probe.h"

enum class Jp2Format : uint32_t
{
    Jp2File,
    Codestream,
    Neither,
};

class CJp2Io : public Jp2ByteSource
{
public:
    static constexpr uint32_t kLosslessRate = 100;

    // Tests the signature at the current position, and does not give the bytes back.
    Jp2Format Identify();

    // Probes from the current position. An sRGB image is announced as three components of 8 bits.
    ResultCode ReadHeader(Jp2Header& header);

    // Decodes the file from position 0 and hands its rows to Write, from the top and without padding, in exactly the
    // layout that ReadHeader announces: B,G,R for three components; for one component a byte a pixel, or packed bits
    // (1 is white, first pixel in bit 7) when Bits() is 1. The library holds about `libraryBytes` beside the
    // compressed data: the whole image when it fits, else groups of its tiles or bands of rows of a tile.
    ResultCode Decode(uint64_t libraryBytes = UINT64_MAX);

    // The least room in which groups and bands are large enough that reading each one's headers again costs little.
    static constexpr uint64_t kLeastLibraryBytes = uint64_t{4} << 20;

    // What the library holds to decode the image of that header, whole or in bands, whichever takes less: its samples,
    // and what it builds for the tiles that the codestream's main header declares, which is read from position 0.
    uint64_t LibraryBytes(const Jp2Header& header);

    // `pixels` holds rows without padding: B,G,R for three components, else a byte a pixel, which is 0 or 1 when
    // `bits` is 1. `rate` is the size to aim for in percent of the raw size, from 1 to kLosslessRate.
    ResultCode Encode(Jp2Format format, uint32_t width, uint32_t height, uint32_t bits, uint32_t components,
                      ByteSpan pixels, uint32_t rate);

    // Takes compressed bytes from Encode and pixels from Decode. Answers the bytes taken: fewer than all is a failure.
    virtual uint32_t Write(ByteSpan /*data*/) { return 0; }

    // Takes `width` pixels of a row from column `left` on, in the layout of Write, when Decode delivers groups of tiles
    // narrower than the image. Answers whether they were taken.
    virtual bool WritePiece(uint32_t /*left*/, uint32_t /*row*/, uint32_t /*width*/, ByteSpan /*pixels*/)
    {
        return false;
    }

    // Where Decode may write the next row of `bytes` bytes a pixel, saving a copy: room for exactly that row, or null.
    // The row then comes to Write in that place.
    virtual uint8_t* RowInPlace(size_t /*bytes*/) { return nullptr; }

    // As Seek, for what Encode has written.
    virtual bool SeekOut(int64_t /*offset*/, SeekOrigin /*origin*/) { return true; }
};
