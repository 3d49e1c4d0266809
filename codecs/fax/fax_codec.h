// Codes bi-level rows as ITU-T T.4 (Group 3) and T.6 (Group 4) do. Input and output may end at any bit: the caller
// gives the buffer that the answer asks for and calls again.
#pragma once

#include "codecs/codec_results.h"
#include "codecs/fax/fax_decoder.h"
#include "codecs/fax/fax_encoder.h"
#include "foundation/memory/owned.h"

class CFaxCodec : public CMemObject
{
public:
    // The Begin calls take these two as they stand. `k` serves only to decode mixed Group 3 data without EOLs, which
    // has no tag bits: every k-th row of it is one-dimensional.
    FaxOptions options = FaxOptions::None;
    uint32_t k = 1;

    FaxInput input;
    FaxOutput output;

    // Only the encoder counts rows, to know where the end marker goes.
    void SetSize(uint32_t columns, uint32_t rows);

    void SetInput(ByteSpan data) { input = {.data = data.data(), .length = static_cast<uint32_t>(data.size())}; }
    void SetOutput(MutableByteSpan room)
    {
        output = {.data = room.data(), .length = static_cast<uint32_t>(room.size())};
    }

    // Starts an image at the input's position. Damaged data never stops the decoder.
    void BeginDecode();
    [[nodiscard]] FaxStatus Decode();

    // Decodes whatever rows are left, up to the end marker, after which `alignAfter` moves the input to a whole byte.
    [[nodiscard]] FaxStatus FinishBlock(bool alignAfter);

    // The unused bits of a started output byte are always zero, so the output can be taken as it is after any row.
    void BeginEncode();
    [[nodiscard]] FaxStatus Encode();

    // Ends the data after the last whole row, with the end marker when the options ask for one and Encode has not
    // written it. To be repeated until it answers Done.
    [[nodiscard]] FaxStatus FinishEncode();

private:
    fax::Format CurrentFormat() const { return {options, m_columns, m_rows, k}; }

    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
    fax::Decoder m_decoder;
    fax::Encoder m_encoder;
};
