// LZWDecode (ISO 32000-1, 7.4.4), in both directions.
#pragma once

#include "pdf/filters/lzw_coders.h"
#include "pdf/filters/predictor_filter.h"

// Joins the LZW coders to the shared predictor layer, which handles rows and buffers and calls
// these overrides for each coding step. Starting a direction replaces its coder, so nothing of an
// earlier pass carries over.
class PdfLzwFilter final : public PdfPredictorFilter
{
public:
    PdfLzwFilter(Owned<PdfStreamReader> source, const CPdfDictionary* parameters)
        : PdfPredictorFilter(std::move(source), PdfPredictorParams::FromDictionary(parameters))
    {
    }

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Lzw; }

private:
    ResultCode StartDecoder() override
    {
        m_decoder = MakeOwned<LzwDecoderState>(Params().earlyChange);
        return PdfAllocated(m_decoder);
    }

    ResultCode StartEncoder() override
    {
        m_encoder = MakeOwned<LzwEncoderState>(Params().earlyChange);
        return PdfAllocated(m_encoder);
    }

    ResultCode Decode(ByteSpan& input, MutableByteSpan& output) override
    {
        // Without a successful StartDecoder there is no table to work with, which is reported as
        // an internal error.
        return m_decoder ? m_decoder->Run(input, output) : kPdfInternalError;
    }

    ResultCode Encode(ByteSpan& input, MutableByteSpan& output, bool finish) override
    {
        return m_encoder ? m_encoder->Run(input, output, finish) : kPdfInternalError;
    }

    // Each coder exists only once its direction has been started.
    Owned<LzwDecoderState> m_decoder;
    Owned<LzwEncoderState> m_encoder;
};
