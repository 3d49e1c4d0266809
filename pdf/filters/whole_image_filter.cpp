#include "pdf/filters/whole_image_filter.h"

void PdfWholeImageFilter::Rewind()
{
    if (!m_outcome)
        Source().Rewind();
    m_position = 0;
}

ResultCode PdfWholeImageFilter::Read(MutableByteSpan buffer, uint32_t& count)
{
    const size_t start = m_position;
    RETURN_IF_FAILED(Skip(static_cast<uint32_t>(buffer.size()), count));
    std::ranges::copy(m_image.subspan(start, count), buffer.begin());
    return kOk;
}

ResultCode PdfWholeImageFilter::Skip(uint32_t size, uint32_t& count)
{
    count = 0;
    if (!m_outcome)
        m_outcome = DecodeImage(m_image);
    RETURN_IF_FAILED(*m_outcome);
    if (m_position == m_image.size())
        return kPdfEndOfData;
    count = static_cast<uint32_t>(std::min<size_t>(size, m_image.size() - m_position));
    m_position += count;
    return kOk;
}
