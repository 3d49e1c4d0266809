// Pages in and out of the JBIG2 codec, as PBM files.
#pragma once

#include "codecs/jbig2/bitmap.h"
#include "tests/support/files.h"

namespace test
{

Bytes ToPbm(const jbig2::CJbig2Bitmap& bitmap);

// Empty when the page has no bitmap.
Bytes PbmOfPage(CJbig2Codec& codec, uint32_t index);

struct DecodedPages
{
    ResultCode result = kOk; // the first failure of any step
    std::vector<Bytes> pages;
};

// Whether the codec keeps a page's bitmap, or hands its rows on as it decodes them.
enum class Delivery
{
    Bitmap,
    Rows,
};

DecodedPages DecodePagesBy(Delivery delivery, ByteSpan data, Jbig2Input input, size_t pieceSize = SIZE_MAX);

// Both ways, which must agree.
DecodedPages DecodePages(ByteSpan data, Jbig2Input input, size_t pieceSize = SIZE_MAX);

} // namespace test
