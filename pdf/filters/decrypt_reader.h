// Passes a stream's data through a transform of the security handler. The writer encrypts with it as well.
#pragma once

#include "pdf/file/security/handler.h"
#include "pdf/filters/stream_reader.h"

class PdfDecryptReader final : public PdfStreamReader
{
public:
    PdfDecryptReader(Owned<PdfStreamReader> source, PdfRef<PdfStreamTransform> transform)
        : PdfStreamReader(std::move(source)), m_transform(std::move(transform))
    {
    }

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Crypt; }
    void Rewind() override;
    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;

private:
    static constexpr uint32_t kChunkSize = 256;

    ResultCode Feed();

    PdfRef<PdfStreamTransform> m_transform;
    uint8_t m_input[kChunkSize];
    bool m_inputEnded = false;
    ResultCode m_status = kOk;
};
