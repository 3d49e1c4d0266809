/*
 * Runs the fax decoder once per row, writing straight into the bitmap's rows, and remembers the
 * first status that ends the decoding.
 */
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
    RETURN_IF_FAILED(Begin(target.GetSize()));
    for (uint32_t y = 0; y < target.Height(); ++y)
        DecodeRow(target, y);
    return Result();
}

ResultCode CMmrDecoder::Begin(Size size)
{
    m_fax.SetOutput({});
    // Only a further bitmap has a block before it to finish, which must close with its end marker.
    if (std::exchange(m_started, true) && m_fax.FinishBlock(true) != FaxStatus::EndOfData)
        return kJbig2Failed;
    m_fax.SetSize(size.width, size.height);
    m_fax.BeginDecode();
    m_status = FaxStatus::Done;
    return kOk;
}

// The rows after the data's end stay white.
void CMmrDecoder::DecodeRow(CJbig2Bitmap& rows, uint32_t y)
{
    // The first status other than Done sticks until the next Begin.
    if (m_status != FaxStatus::Done)
        return;
    m_fax.SetOutput({rows.Row(y), rows.RowBytes()});
    m_status = m_fax.Decode();
    rows.ClearPadding(y);
}

ResultCode CMmrDecoder::Result() const
{
    // An early end of data is a valid outcome, unlike other statuses.
    return m_status == FaxStatus::Done || m_status == FaxStatus::EndOfData ? kOk : kJbig2Failed;
}

} // namespace jbig2
