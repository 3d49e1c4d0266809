// Decodes a JP2 file or a bare codestream that lies in memory into one buffer of interleaved rows, for the PDF
// JPXDecode filter.
#pragma once

#include "codecs/jpeg2000/kit/codestream.h"
#include "codecs/jpeg2000/kit/colour_kind.h"
#include "foundation/memory/array.h"
#include "foundation/result.h"

// Plain negative numbers, which count as failures.
inline constexpr ResultCode kJpxBadSignature{static_cast<uint32_t>(-1)};
inline constexpr ResultCode kJpxBadData{static_cast<uint32_t>(-2)};
inline constexpr ResultCode kJpxNoCodestream{static_cast<uint32_t>(-3)};
inline constexpr ResultCode kJpxOutOfMemory{static_cast<uint32_t>(-4)};

struct JpxParams
{
    static constexpr int32_t kNoAlpha = -1;

    bool isJp2 = false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bits = 0; // of an output sample: 1, 8 or 16
    uint32_t components = 0;
    uint32_t colourChannels = 0;
    int32_t alphaComponent = kNoAlpha;
    bool premultipliedSearched = true; // no plain opacity channel was found
    JpxColourKind colourKind = JpxColourKind::Unknown;
    ByteBuffer iccProfile;
    uint32_t paletteEntries = 0; // 0, or a power of two
    ByteBuffer paletteTable;     // a byte for each look-up table of each entry
};

class CJpxDecoder : public CMemObject
{
public:
    // The data must stay valid as long as the decoder lives.
    void SetInput(ByteSpan data) { m_input = data; }

    // Does nothing once it has succeeded.
    ResultCode ReadParams();
    const JpxParams& Params() const { return m_params; }

    // Succeeds when damaged data yields some rows; the rest is then zero.
    ResultCode Decode();

    // Rows from the top, with the alpha component last. Samples are unsigned and shifted up to Params().bits, those of
    // 16 bits little-endian; palette indexes are left as they are. Rows of 1 bit are packed, first pixel in bit 7.
    ByteSpan Output() const { return {m_output.Data(), m_outputSize}; }
    uint32_t RowStride() const { return m_rowStride; }

private:
    ResultCode Open();

    template <typename Sample>
    bool Render();

    void PackBilevelRows();

    ByteSpan m_input;
    JpxParams m_params;
    Owned<jpx::Codestream> m_codestream;
    CMemBlock m_output;
    uint32_t m_outputSize = 0;
    uint32_t m_rowStride = 0;
};
