/*
 * Collects the whole compressed source, then has the decoder read the parameters and decode in one
 * go.
 */
#include "pdf/filters/jpx_filter.h"

#include "foundation/checked.h"

ResultCode PdfJpxFilter::DecodeImage(ByteSpan& image)
{
    RETURN_IF_FAILED(
        ForEachSourceBlock([this](ByteSpan block) { return PdfAllocated(m_compressed.AppendRange(block)); }));
    m_decoder.SetInput(m_compressed.Span());
    RETURN_IF_FAILED(m_decoder.ReadParams());
    const JpxParams& params = m_decoder.Params();
    // Charged before decoding; a product that overflows counts as UINT32_MAX.
    RETURN_IF_FAILED(Charge(CheckedProduct(params.width, params.height, params.components).value_or(UINT32_MAX)));
    RETURN_IF_FAILED(m_decoder.Decode());
    image = m_decoder.Output();
    return kOk;
}
