// JBIG2Decode (ISO 32000-1, 7.4.7). Delivers the first page in rows of whole bytes, with 0 for black.
#pragma once

#include "foundation/memory/array.h"
#include "pdf/filters/whole_image_filter.h"

class CJbig2Codec;

class PdfJbig2Filter final : public PdfWholeImageFilter
{
public:
    PdfJbig2Filter(Owned<PdfStreamReader> source, const CPdfDictionary* parameters);

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Jbig2; }
    ResultCode CheckParameters() const override { return m_construction; }
    bool IsSameFilter(const PdfStreamReader* other) const override;
    Owned<CPdfObject> MakeDecodeParms() const override;

private:
    ResultCode DecodeImage(ByteSpan& image) override;
    ResultCode FeedGlobals(CJbig2Codec& codec);
    ResultCode TakePage(CJbig2Codec& codec);

    Owned<CPdfObject> m_globals; // stands for a stream
    ResultCode m_construction = kOk;
    ByteBuffer m_rows;
};
