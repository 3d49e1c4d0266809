// The options, answers and bit cursors of the CCITT fax codec.
#pragma once

#include "foundation/bytes.h"
#include "foundation/flags.h"

enum class FaxOptions : uint32_t
{
    None = 0,

    // Encoded rows start on such a boundary, counted from the start of the data. The widest one set wins.
    AlignCodes8 = 0x01,
    AlignCodes16 = 0x02,
    AlignCodes32 = 0x04,

    // Raw rows are padded to such a boundary.
    PadRows8 = 0x08,
    PadRows16 = 0x10,
    PadRows32 = 0x20,

    BlackIs1 = 0x40,
    AlignedEol = 0x80,      // an EOL precedes every row, and it is the EOL's end that lies on the boundary
    EndMarker = 0x100,      // encoder: the end-of-data marker follows the last row
    Group3 = 0x200,         // with TwoDimensional, mixed coding: a tag bit after each EOL tells the row's kind
    TwoDimensional = 0x400, // Group 4, unless Group3 is set
    NoEols = 0x800,         // decoder: rows need not be separated by EOLs
    Uncompressed = 0x1000,  // what a TIFF file may announce; it has no effect
    RowPerCall = 0x2000,    // each call ends after a row, and raw rows are not padded
    WriteEols = 0x4000,     // encoder: an EOL precedes every row, as it always does in mixed coding
};
DEFINE_FLAG_OPERATORS(FaxOptions)

enum class FaxStatus : uint32_t
{
    Done = 0,      // decoder: a row is done (RowPerCall); encoder: the end marker is written (EndMarker)
    NeedInput = 1, // also the encoder's answer after each row with RowPerCall
    OutputFull = 2,
    EndOfData = 3, // decoder: the end marker was read
    OutOfMemory = 4,
};

// A position in a caller's buffer. Bits are taken and put most significant first.
template <typename Byte>
struct FaxBitStream
{
    uint32_t bitPos = 0;
    uint32_t bytePos = 0;
    Byte* data = nullptr;
    uint32_t length = 0;

    uint64_t BitsUsed() const { return uint64_t{bytePos} * 8 + bitPos; }
    uint64_t BitsLeft() const { return bytePos < length ? uint64_t{length} * 8 - BitsUsed() : 0; }

    // A started byte counts.
    uint32_t BytesUsed() const { return bytePos + (bitPos != 0); }

    void Advance(uint64_t bits)
    {
        bytePos += static_cast<uint32_t>((bitPos + bits) / 8);
        bitPos = static_cast<uint32_t>((bitPos + bits) % 8);
    }
};

using FaxInput = FaxBitStream<const uint8_t>;
using FaxOutput = FaxBitStream<uint8_t>;
