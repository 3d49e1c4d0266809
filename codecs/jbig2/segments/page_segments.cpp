#include "codecs/jbig2/segments/page_segments.h"

#include "codecs/jbig2/page.h"

namespace jbig2
{
namespace
{

constexpr BitField kDefaultPixel{2};

// The bytes of a word that are missing at the end of the data are 0.
uint32_t ReadPaddedWord(ByteReader& in)
{
    uint32_t word = 0;
    for (size_t i = 0; i < sizeof(word); ++i)
        word = word << 8 | in.Byte();
    return word;
}

} // namespace

// Regions name their own operators and pages are decoded whole, so the other flags and the striping are of no use.
ResultCode CJbig2PageInfoSegment::DecodeData(CJbig2Page& page, ByteReader& in)
{
    const Jbig2PageInfo info{ReadPaddedWord(in), ReadPaddedWord(in), ReadPaddedWord(in), ReadPaddedWord(in)};
    page.Describe(info, kDefaultPixel.Of(in.Byte()));
    return kOk;
}

ResultCode CJbig2PageInfoSegment::EncodeData(CJbig2Page& page, ByteBuffer& data)
{
    constexpr uint8_t kNoFlags = 0;
    constexpr uint16_t kNotStriped = 0;
    const Jbig2PageInfo& info = page.Info();
    ByteWriter out(data, kJbig2Failed);
    for (const uint32_t field : {info.width, info.height, info.xResolution, info.yResolution})
        out.Be<uint32_t>(field);
    out.Byte(kNoFlags);
    out.Be<uint16_t>(kNotStriped);
    return out.Status();
}

ResultCode CJbig2EndOfStripeSegment::DecodeData(CJbig2Page& page, ByteReader& in)
{
    return page.EndStripe(ReadPaddedWord(in));
}

} // namespace jbig2
