// Encodes the pages of a document and lays their segments out as a file (T.88 Annex D).
#pragma once

#include "codecs/jbig2/document.h"

namespace jbig2
{

// Uses up the page bitmaps. Nothing reaches the stream unless every page could be encoded.
ResultCode WriteDocument(CJbig2Document& document, Jbig2EncoderOptions options, Jbig2FileFlags flags, CStream& stream);

} // namespace jbig2
