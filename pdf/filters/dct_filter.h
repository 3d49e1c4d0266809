// DCTDecode (ISO 32000-1, 7.4.8). Delivers the components as they are coded; GetColorTransform tells the caller
// whether they are still to be converted from YCbCr.
#pragma once

#include "codecs/jpeg/jpeg_decoder.h"
#include "pdf/filters/stream_reader.h"

class PdfDctFilter final : public PdfStreamReader, private JpegWorkGuard
{
public:
    static constexpr int32_t kUnknownTransform = -1;

    PdfDctFilter(Owned<PdfStreamReader> source, const CPdfDictionary* parameters);

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Dct; }
    bool IsSameFilter(const PdfStreamReader* other) const override;

    // 0 or 1, and settled by the first bytes that are read.
    int32_t GetColorTransform() const override { return m_colorTransform; }

    void Rewind() override;
    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;

private:
    ResultCode AdmitPass(uint64_t samples) override { return Charge(samples); }
    ResultCode FillOutput(size_t size);
    void SettleColorTransform();

    CJpegDecoder m_decoder;
    int32_t m_colorTransform = kUnknownTransform;
    bool m_firstOutput = true;
    ResultCode m_status = kOk; // the end or the failure that was met
    uint8_t m_work[kWorkBufferSize];
};
