// Reads the size, depth and colour space of a JPEG 2000 image from its JP2 header box or its SIZ segment, without
// decoding anything.
#pragma once

#include "foundation/bytes.h"
#include "foundation/result.h"
#include "foundation/streams/stream.h"

// Enumerated colour spaces of ISO/IEC 15444.
inline constexpr uint32_t kJp2ColourSrgb = 16;
inline constexpr uint32_t kJp2ColourGreyscale = 17;

inline constexpr ResultCode kJp2ProbeDamaged{static_cast<uint32_t>(-2)};
inline constexpr ResultCode kJp2ProbeNoSoc{static_cast<uint32_t>(-6)};
inline constexpr ResultCode kJp2ProbeNoSiz{static_cast<uint32_t>(-7)};

class Jp2ByteSource
{
public:
    virtual ~Jp2ByteSource() = default;

    // Delivers up to a buffer of bytes; 0 at the end.
    virtual uint32_t Read(MutableByteSpan /*buffer*/) { return 0; }

    // From the start or from the current position. True on success.
    virtual bool Seek(int64_t /*offset*/, SeekOrigin /*origin*/) { return true; }

    // Reads until the buffer is full or the data ends.
    uint32_t ReadFully(MutableByteSpan buffer);
};

// All zero for a JP2 file without a header box.
struct Jp2Header
{
    static constexpr uint8_t kSignedBit = 0x80;

    uint16_t components = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint8_t depthByte = 0;    // bits - 1, with kSignedBit
    uint32_t colourSpace = 0; // 0 when none is enumerated
    bool isCodestream = false;

    uint32_t Bits() const { return (depthByte & ~kSignedBit) + 1u; }

    // Three components of 8 bits.
    void SetSrgb()
    {
        components = 3;
        depthByte = 8 - 1;
        colourSpace = kJp2ColourSrgb;
    }
};

// A JP2 file is read from where the source stands, a codestream from position 0. A codestream of several components
// counts as 8-bit sRGB.
ResultCode ProbeJpeg2000Header(Jp2ByteSource& source, Jp2Header& header);
