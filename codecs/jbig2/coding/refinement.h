// The generic refinement procedure (T.88 6.3), which decodes a bitmap as a correction of a reference bitmap.
#pragma once

#include "codecs/jbig2/coding/generic_coding.h"

namespace jbig2
{

struct CJbig2RefineParams
{
    // The adaptive pixels that a header holds: none for template 1.
    std::span<AtPixel> AtPixels() { return std::span(at).first(templateNumber == 0 ? at.size() : 0); }
    ContextArray MakeContexts() const;

    uint32_t templateNumber = 0;
    bool typicalPrediction = false;                  // TPGRON
    std::array<AtPixel, 2> at{{{-1, -1}, {-1, -1}}}; // in the decoded bitmap, and in the reference
};

struct Reference
{
    const CJbig2Bitmap& bitmap;
    Point offset; // where its top-left corner lies in the decoded bitmap
};

// `target` comes white and in the wanted size.
void DecodeRefinement(const CJbig2RefineParams& params, const Reference& reference, ContextArray& contexts,
                      CMqDecoder& decoder, CJbig2Bitmap& target);

} // namespace jbig2
