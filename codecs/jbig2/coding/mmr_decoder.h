// The generic region procedure with MMR coding (T.88 6.2.6), which is that of Group 4 faxes.
#pragma once

#include "codecs/fax/fax_codec.h"
#include "codecs/jbig2/bitmap.h"

namespace jbig2
{

class CMmrDecoder
{
public:
    explicit CMmrDecoder(ByteSpan data);

    // `target` comes white and in the wanted size. A further call decodes the bitmap that follows the end marker of
    // this one. Fails when the data runs out; rows after an early end marker stay white.
    ResultCode Decode(CJbig2Bitmap& target);

    // The same a row at a time, from the top, into rows that the caller keeps: Begin, DecodeRow for each row, and
    // Result. A row needs none above it in the caller's bitmap, since the fax decoder keeps its own.
    ResultCode Begin(Size size);
    void DecodeRow(CJbig2Bitmap& rows, uint32_t y);
    ResultCode Result() const;

private:
    CFaxCodec m_fax;
    bool m_started = false;
    FaxStatus m_status = FaxStatus::Done;
};

} // namespace jbig2
