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

private:
    CFaxCodec m_fax;
    bool m_started = false;
};

} // namespace jbig2
