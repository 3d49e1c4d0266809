// What the LZW and Flate filters share: the predictor above their coder, and the buffer below it.
#pragma once

#include "codecs/predictors/png_row_filters.h"
#include "pdf/filters/predictor.h"
#include "pdf/filters/stream_reader.h"

class PdfPredictorFilter : public PdfStreamReader
{
public:
    const PdfPredictorParams& Params() const { return m_params; }

    ResultCode CheckParameters() const override { return m_params.IsValid() ? kOk : kPdfInvalidPropertyValue; }
    bool IsSameFilter(const PdfStreamReader* other) const override;
    Owned<CPdfObject> MakeDecodeParms() const override;
    void Rewind() override;
    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;
    void BeginWrite() override;
    ResultCode Write(ByteSpan data) override;
    ResultCode EndWrite() override;

protected:
    PdfPredictorFilter(Owned<PdfStreamReader> source, const PdfPredictorParams& params)
        : PdfStreamReader(std::move(source)), m_params(params)
    {
    }

    // The coder. One step takes from the front of `input`, puts at the front of `output` and shortens both. It answers
    // kCodecNeedInput, kCodecNeedOutput, kCodecEndOfData or a failure.
    virtual ResultCode StartDecoder() = 0;
    virtual ResultCode Decode(ByteSpan& input, MutableByteSpan& output) = 0;
    virtual ResultCode StartEncoder() = 0;
    virtual ResultCode Encode(ByteSpan& input, MutableByteSpan& output, bool finish) = 0;

private:
    ResultCode AllocateRows();
    void ReadRaw(MutableByteSpan& room);
    void ReadRow();
    ResultCode WriteRaw(ByteSpan data, bool finish = false);
    ResultCode WriteRow();

    PdfPredictorParams m_params;
    ResultCode m_status = kPdfInternalError; // once it is a failure, all that is left is m_pending
    uint8_t m_work[kWorkBufferSize];
    ByteSpan m_workInput;       // decoding: what the coder has not taken yet
    MutableByteSpan m_workRoom; // encoding: what the coder has not filled yet
    CMemBlock m_rowBlock;
    MutableByteSpan m_row; // as it is stored: for PNG with its type byte in front
    PngFilterBuffers m_png;
    ByteSpan m_pending;        // decoding: the part of the row that is not delivered yet
    MutableByteSpan m_rowRoom; // encoding: the part of the row that is still missing
};
