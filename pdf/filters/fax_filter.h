// CCITTFaxDecode (ISO 32000-1, 7.4.6), in both directions. Damaged data is no error.
#pragma once

#include "codecs/fax/fax_codec.h"
#include "pdf/filters/stream_reader.h"

struct PdfFaxParams
{
    static PdfFaxParams FromDictionary(const CPdfDictionary* dictionary);
    bool operator==(const PdfFaxParams&) const = default;

    int32_t k = 0; // below 0 Group 4, 0 one-dimensional Group 3, above 0 mixed Group 3
    int32_t columns = 1728;
    int32_t rows = 0;
    int32_t damagedRowsBeforeError = 0; // only carried along
    bool endOfLine = false;
    bool endOfBlock = true;
    bool encodedByteAlign = false;
    bool blackIs1 = false;
};

class PdfFaxFilter final : public PdfStreamReader
{
public:
    PdfFaxFilter(Owned<PdfStreamReader> source, const CPdfDictionary* parameters)
        : PdfStreamReader(std::move(source)), m_params(PdfFaxParams::FromDictionary(parameters))
    {
    }

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::CcittFax; }
    ResultCode CheckParameters() const override { return m_params.columns > 0 ? kOk : kPdfInvalidPropertyValue; }
    bool IsSameFilter(const PdfStreamReader* other) const override;
    Owned<CPdfObject> MakeDecodeParms() const override;

    void Rewind() override;
    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;

    void BeginWrite() override;
    ResultCode Write(ByteSpan data) override;
    ResultCode EndWrite() override;

private:
    void SetUpCodec(FaxOptions extraOptions);
    ResultCode FillOutput();
    ResultCode RunEncoder(FaxStatus (CFaxCodec::*step)());

    PdfFaxParams m_params;
    CFaxCodec m_codec;
    ResultCode m_status = kPdfInternalError; // until Rewind or BeginWrite; then the end or the failure that was met
    uint64_t m_bytesLeft = 0;
    uint8_t m_work[kWorkBufferSize];
};
