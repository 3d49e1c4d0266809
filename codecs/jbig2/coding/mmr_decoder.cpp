#include "codecs/jbig2/coding/mmr_decoder.h"

namespace jbig2
{

CMmrDecoder::CMmrDecoder(ByteSpan data)
{
    m_fax.options = FaxOptions::TwoDimensional | FaxOptions::NoEols | FaxOptions::BlackIs1 | FaxOptions::RowPerCall;
    m_fax.SetInput(data);
}

ResultCode CMmrDecoder::Decode(CJbig2Bitmap& target)
{
    if (target.IsEmpty())
        return kOk;
    m_fax.SetOutput({});
    if (std::exchange(m_started, true) && m_fax.FinishBlock(true) != FaxStatus::EndOfData)
        return kJbig2Failed;

    m_fax.SetSize(target.Width(), target.Height());
    m_fax.BeginDecode();
    FaxStatus status = FaxStatus::Done;
    for (uint32_t y = 0; y < target.Height() && status == FaxStatus::Done; ++y)
    {
        m_fax.SetOutput({target.Row(y), target.RowBytes()});
        status = m_fax.Decode();
    }
    target.ClearPadding();
    return status == FaxStatus::Done || status == FaxStatus::EndOfData ? kOk : kJbig2Failed;
}

} // namespace jbig2
