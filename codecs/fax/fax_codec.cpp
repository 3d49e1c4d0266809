/*
 * Hands the caller's buffers and a snapshot of the settings to the decoder and encoder, which keep
 * their own state between calls.
 */
#include "codecs/fax/fax_codec.h"

void CFaxCodec::SetSize(uint32_t columns, uint32_t rows)
{
    m_columns = columns;
    m_rows = rows;
}

void CFaxCodec::BeginDecode()
{
    m_decoder.Begin(CurrentFormat());
}

FaxStatus CFaxCodec::Decode()
{
    return m_decoder.Decode(input, output);
}

FaxStatus CFaxCodec::FinishBlock(bool alignAfter)
{
    FaxStatus status = FaxStatus::Done;
    // Done may mean just one row, so this repeats until another status comes.
    while (status == FaxStatus::Done)
        status = Decode();
    // At bit 3, 5 more are skipped.
    if (status == FaxStatus::EndOfData && alignAfter && input.bitPos != 0)
        input.Advance(8 - input.bitPos);
    return status;
}

void CFaxCodec::BeginEncode()
{
    m_encoder.Begin(CurrentFormat());
}

FaxStatus CFaxCodec::Encode()
{
    return m_encoder.Encode(input, output);
}

FaxStatus CFaxCodec::FinishEncode()
{
    return m_encoder.Finish(output);
}
