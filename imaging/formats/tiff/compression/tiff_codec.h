// The codecs through which strips are read and written row by row. The base class stores rows as they are.
#pragma once

#include "imaging/formats/tiff/structure/directory.h"

// What Decode answers for a row that is not complete, besides warnings and failures.
inline constexpr ResultCode kTiffNeedInput{1};
inline constexpr ResultCode kTiffEndOfData{3}; // the rest of the row is zero

class TiffCodec : public CMemObject
{
public:
    explicit TiffCodec(const TiffDirectory& directory) : m_directory(directory) {}
    TiffCodec(const TiffCodec&) = delete;
    TiffCodec& operator=(const TiffCodec&) = delete;
    virtual ~TiffCodec() = default;

    virtual ResultCode InitDecoder() { return kOk; }
    virtual ResultCode BeginStrip();

    // Begins a strip whose rows, as the reader asks for them, hold `rowBytes` in all. A codec whose data is one stream
    // over the strip may decode that far ahead of the row it is asked for, and no further.
    ResultCode BeginStripOf(uint64_t rowBytes)
    {
        m_stripRowBytes = rowBytes;
        return BeginStrip();
    }

    // A codec that decodes a strip faster when its whole data is at hand says so, and the reader then begins such
    // strips with BeginWholeStrip: `data` is all there is of the strip, and stays in place until the strip ends. Its
    // rows hold `wantedBytes`, or up to `storedBytes` where the data also holds the rows of a tile that lie outside the
    // picture. Decode is called for the rows as usual, with `data` as its input.
    virtual bool DecodesWholeStrips() const { return false; }
    virtual ResultCode BeginWholeStrip(ByteSpan, size_t, size_t) { return BeginStrip(); }

    // Decodes all of such a strip into `rows` where its data is sound and makes exactly that many bytes. Otherwise
    // false, `rows` hold nothing of use, and the strip is read as above.
    virtual bool DecodeWholeStrip(ByteSpan, MutableByteSpan) { return false; }

    // Whether a row may be decoded a piece at a time with DecodePiece, each piece starting on a whole byte. A picture
    // of millions of columns is then read without holding a row. A codec whose row can only be had whole, as one
    // stored as byte planes, says no.
    virtual bool DecodesRowPieces() const { return true; }

    // Goes on filling `row`, and takes what it uses from the front of `input`. A codec may take more and keep it for
    // later rows, so the bytes must stay in place until it answers kTiffNeedInput.
    virtual ResultCode Decode(MutableByteSpan row, ByteSpan& input);

    // Whether DecodeRows takes a group of whole rows in one call, as the readers of short rows want: a call and the
    // bookkeeping of a row would cost more than a row of a few bytes. Where the data is one stream over the strip that
    // knows nothing of rows, as stored rows or the output of a dictionary or deflate coder are, the group is decoded
    // as if it were one row. A codec whose codes or packets belong to rows decodes them row after row itself, or says
    // no and is given one row at a time.
    virtual bool DecodesRowGroups() const { return true; }

    // As Decode, for `rows`, a group of rows of `rowBytes` each. Its answer is that of the group as a whole; where it
    // is neither kOk nor kTiffNeedInput, DecodedBytes tells how far into the group the data came.
    virtual ResultCode DecodeRows(MutableByteSpan rows, size_t /*rowBytes*/, ByteSpan& input)
    {
        return Decode(rows, input);
    }
    size_t DecodedBytes() const { return m_position; }

    // As Decode, for a piece of a row that ends `rowLeft` bytes after the piece's start. Where the data is one stream
    // over the strip that knows nothing of rows, as stored rows or the output of a dictionary or deflate coder are, a
    // piece is decoded as if it were a row; codes or packets that belong to rows carry on into the next piece.
    virtual ResultCode DecodePiece(MutableByteSpan piece, size_t rowLeft, ByteSpan& input);

    // A warning when the strip was damaged although all its rows came.
    virtual ResultCode EndStrip() { return kOk; }

    // A page is written as one strip. A failing stream shows in the output's status.
    virtual ResultCode InitEncoder() { return kOk; }
    virtual ResultCode Encode(ByteSpan row, BufferedOutput& output);
    virtual ResultCode FlushEncoder(BufferedOutput&) { return kOk; }

protected:
    const TiffImageInfo& Info() const { return m_directory.info; }

    // Decode's answer for a row of `length` units, which also starts the next row.
    ResultCode RowStatus(size_t length);
    ResultCode EndEarly(MutableByteSpan row) const;

    const TiffDirectory& m_directory;
    size_t m_position = 0;        // in the current row: bytes, or pixels where a codec works in those
    uint64_t m_stripRowBytes = 0; // what BeginStripOf was told; 0 where the strip was begun without it
};

// The output buffer of the codecs whose coder needs one.
using TiffEncodeBuffer = std::array<uint8_t, 4096>;

// For the directory's compression. JPEG, which does not work row by row, answers kTiffIncorrectCodingScheme.
ResultCode TiffCodec_CreateDecoder(const TiffDirectory& directory, Owned<TiffCodec>& codec);
ResultCode TiffCodec_CreateEncoder(const TiffDirectory& directory, Owned<TiffCodec>& codec);
