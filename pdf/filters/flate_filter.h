// FlateDecode (ISO 32000-1, 7.4.4), in both directions.
#pragma once

#include "codecs/flate/z_stream.h"
#include "pdf/filters/predictor_filter.h"

// Supplies the compression step for the predictor base class. Both directions share m_zlib, so one
// object can decode or encode at a time, and each has to begin with its start method.
class PdfFlateFilter final : public PdfPredictorFilter
{
public:
    // The level plays no part in decoding; it counts only if this filter also encodes.
    PdfFlateFilter(Owned<PdfStreamReader> source, const CPdfDictionary* parameters)
        : PdfFlateFilter(std::move(source), PdfPredictorParams::FromDictionary(parameters), CZStream::kMaxLevel)
    {
    }

    PdfFlateFilter(Owned<PdfStreamReader> target, const PdfPredictorParams& params, int32_t level);

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Flate; }

private:
    ResultCode StartDecoder() override;
    ResultCode Decode(ByteSpan& input, MutableByteSpan& output) override;
    ResultCode StartEncoder() override;
    ResultCode Encode(ByteSpan& input, MutableByteSpan& output, bool finish) override;
    ResultCode Step(ZResult (CZStream::*run)(ZFlush), ZFlush flush, ByteSpan& input, MutableByteSpan& output);

    CZStream m_zlib;
    int32_t m_level;
    // Whether m_zlib was last started for encoding, which lets StartEncoder reuse it.
    bool m_deflating = false;
};
