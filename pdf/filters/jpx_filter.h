// JPXDecode (ISO 32000-1, 7.4.9). Delivers CJpxDecoder's output as it is, and passes its failures on.
#pragma once

#include "codecs/jpeg2000/jpx_decoder.h"
#include "pdf/filters/whole_image_filter.h"

class PdfJpxFilter final : public PdfWholeImageFilter
{
public:
    explicit PdfJpxFilter(Owned<PdfStreamReader> source) : PdfWholeImageFilter(std::move(source)) {}

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Jpx; }

private:
    ResultCode DecodeImage(ByteSpan& image) override;

    ByteBuffer m_compressed;
    CJpxDecoder m_decoder;
};
