/*
 * Decodes JPEG data from the source straight into the caller's buffer, reading more input whenever
 * the decoder asks for it. Read keeps the end or a failure in m_status, which stops later calls
 * until Rewind. The colour transform starts from the dictionary and is settled after the first
 * output.
 */
#include "pdf/filters/dct_filter.h"

#include "pdf/objects/dictionary.h"

PdfDctFilter::PdfDctFilter(Owned<PdfStreamReader> source, const CPdfDictionary* parameters)
    : PdfStreamReader(std::move(source))
{
    // The clamp also keeps a -1 in the file from being taken for kUnknownTransform.
    if (const CPdfObject* value = parameters ? parameters->Get("ColorTransform") : nullptr)
        m_colorTransform = std::clamp(value->GetInt(), 0, 1);
    m_decoder.SetActionMask(JpegActions::All);
    m_decoder.SetWorkGuard(this);
}

bool PdfDctFilter::IsSameFilter(const PdfStreamReader* other) const
{
    return PdfStreamReader::IsSameFilter(other) && other->GetColorTransform() == m_colorTransform;
}

void PdfDctFilter::Rewind()
{
    Source().Rewind();
    m_decoder.Reset();
    m_firstOutput = true;
    m_status = kOk;
}

ResultCode PdfDctFilter::Read(MutableByteSpan buffer, uint32_t& count)
{
    count = 0;
    RETURN_IF_FAILED(m_status);
    m_decoder.SetOutput(buffer);
    m_status = FillOutput(buffer.size());
    count = m_decoder.BytesWritten();
    if (count != 0 && std::exchange(m_firstOutput, false))
        SettleColorTransform();
    return Delivered(count, m_status);
}

ResultCode PdfDctFilter::FillOutput(size_t size)
{
    for (;;)
    {
        const ResultCode result = m_decoder.Decode();
        RETURN_IF_FAILED(result);
        if (result == kJpegEndOfImage)
            return kPdfEndOfData;
        if (m_decoder.BytesWritten() == size)
            return kOk;
        // Reads on until a chunk is not empty and the decoder has enough to continue; only then is
        // Decode tried again.
        for (ByteSpan chunk; chunk.empty() || m_decoder.FeedInput(chunk) == kJpegNeedInput;)
            RETURN_IF_FAILED(ReadSource(m_work, chunk));
    }
}

// An Adobe segment overrides the dictionary.
void PdfDctFilter::SettleColorTransform()
{
    // With neither of them given, three components are taken to be YCbCr, and any other number to
    // need no conversion.
    if (const std::optional<uint8_t> transform = m_decoder.AdobeTransform())
        m_colorTransform = *transform != 0;
    else if (m_colorTransform == kUnknownTransform)
        m_colorTransform = m_decoder.ComponentCount() == 3;
}
