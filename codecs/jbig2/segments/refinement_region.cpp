/*
 * Refines a reference bitmap into the region's own. The reference is the first referred-to region,
 * or, when the header refers to nothing, the page area that the region covers. The base class has
 * set m_size and m_position before DecodeRegion runs, and composes m_bitmap onto the page
 * afterwards if the region is immediate.
 */
#include "codecs/jbig2/segments/refinement_region.h"

#include "codecs/jbig2/coding/refinement.h"
#include "codecs/jbig2/page.h"

namespace jbig2
{
namespace
{

constexpr BitField kTemplate{0};
constexpr BitField kTypicalPrediction{1};

} // namespace

ResultCode CJbig2RefinementRegion::DecodeRegion(CJbig2Page& page, ByteReader& in)
{
    const uint32_t flags = in.Byte();
    CJbig2RefineParams params{kTemplate.Of(flags), kTypicalPrediction.Of(flags) != 0};
    ReadAtPixels(in, params.AtPixels());
    // At least one byte of coded data must follow the adaptive pixels.
    if (in.AtEnd())
        return kJbig2Failed;

    CJbig2Bitmap pageArea;
    const CJbig2Bitmap* reference = &pageArea;
    if (Header().referred.empty())
    {
        RETURN_IF_FAILED(page.MakeBitmap());
        RETURN_IF_FAILED(page.Budget().CreateBitmap(pageArea, m_size));
        pageArea.CutFrom(page.Bitmap(), m_position);
    }
    else
    {
        const auto regions = Referred<CJbig2RegionSegment>();
        // An immediate region gives null here, so only an intermediate one can be refined.
        reference = regions.empty() ? nullptr : regions.front()->IntermediateBitmap();
        if (!reference)
            return kJbig2Failed;
    }

    ContextArray contexts = params.MakeContexts();
    CMqDecoder decoder(in.Rest());
    RETURN_IF_FAILED(CreateBitmap(page));
    DecodeRefinement(params, {*reference, {}}, contexts, decoder, m_bitmap);
    return kOk;
}

} // namespace jbig2
