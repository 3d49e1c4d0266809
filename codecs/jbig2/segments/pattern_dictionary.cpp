/*
 * Decodes the patterns side by side into one wide bitmap, coded as MMR or with generic arithmetic
 * coding, from which Draw later cuts single patterns.
 */
#include "codecs/jbig2/segments/pattern_dictionary.h"

#include "codecs/jbig2/coding/generic_coding.h"
#include "codecs/jbig2/coding/mmr_decoder.h"
#include "codecs/jbig2/page.h"

namespace jbig2
{
namespace
{

constexpr BitField kMmr{0};
constexpr BitField kTemplate{1, 2};

} // namespace

ResultCode CJbig2PatternDictionary::DecodeData(CJbig2Page& page, ByteReader& in)
{
    const uint32_t flags = in.Byte();
    m_patternSize = {in.Byte(), in.Byte()};
    // The data holds the largest grey value, so 15 means 16 patterns, which at width 8 make a
    // bitmap 128 wide. A sum or product that overflows becomes 0 and is refused below.
    m_patternCount = CheckedSum(in.Be<uint32_t>(), 1).value_or(0);
    const uint32_t totalWidth = CheckedProduct(m_patternCount, m_patternSize.width).value_or(0);
    if (Failed(in.Status()) || totalWidth == 0 || m_patternSize.height == 0)
        return kJbig2Failed;

    RETURN_IF_FAILED(page.Budget().CreateBitmap(m_patterns, {totalWidth, m_patternSize.height}));
    if (kMmr.Of(flags))
        return CMmrDecoder(in.Rest()).Decode(m_patterns);

    // The first adaptive pixel looks at the same place in the pattern before.
    CJbig2GenericParams params(kTemplate.Of(flags));
    params.at[0] = {-static_cast<int32_t>(m_patternSize.width), 0};
    DecodeGeneric(params, in.Rest(), m_patterns);
    return kOk;
}

} // namespace jbig2
