/*
 * Pumps the source through m_transform into the caller's buffer: Read runs the transform until the
 * output is full, and Feed brings the next chunk whenever it needs input.
 */
#include "pdf/filters/decrypt_reader.h"

void PdfDecryptReader::Rewind()
{
    Source().Rewind();
    m_inputEnded = false;
    m_status = kOk;
    m_transform->Reset();
    m_transform->SetInput({});
    m_transform->SetOutput({});
}

ResultCode PdfDecryptReader::Read(MutableByteSpan buffer, uint32_t& count)
{
    m_transform->SetOutput(buffer);
    while (Succeeded(m_status))
    {
        const ResultCode answer = m_transform->Process();
        if (answer == PdfStreamTransform::kOutputFull)
            break;
        if (answer == PdfStreamTransform::kNeedsInput)
            m_status = Feed();
        else
            m_status = Failed(answer) ? answer : kPdfEndOfData;
    }
    count = static_cast<uint32_t>(buffer.size()) - m_transform->RemainingOutput();
    return Delivered(count, m_status);
}

ResultCode PdfDecryptReader::Feed()
{
    if (m_inputEnded)
        return kPdfEndOfData;
    ByteSpan chunk;
    const ResultCode result = ReadSource(m_input, chunk);
    m_transform->SetInput(chunk);
    if (result != kPdfEndOfData)
        return result;
    // The end of the source is not yet the end of the output: the transform may still hold bytes
    // back, so kOk lets Read run it again.
    m_inputEnded = true;
    m_transform->EndInput();
    return kOk;
}
