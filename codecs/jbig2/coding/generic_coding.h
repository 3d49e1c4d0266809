// The generic region procedure with arithmetic coding (T.88 6.2.5), in both directions.
#pragma once

#include "codecs/jbig2/bitmap.h"
#include "codecs/jbig2/coding/fields.h"
#include "codecs/jbig2/coding/mq_decoder.h"
#include "codecs/jbig2/coding/mq_encoder.h"
#include "foundation/memory/containers.h"

namespace jbig2
{

using ContextArray = Vector<MqContext>;

struct CJbig2GenericParams
{
    // The template, 0 to 3, starts with its adaptive pixels at their nominal places.
    explicit CJbig2GenericParams(uint32_t number = 0);

    // Those of `at` that the template has.
    std::span<AtPixel> AtPixels() { return std::span(at).first(templateNumber == 0 ? at.size() : 1); }
    ContextArray MakeContexts() const;

    uint32_t templateNumber;
    bool typicalPrediction = false;     // TPGDON
    const CJbig2Bitmap* skip = nullptr; // its black pixels are white in the region, and not coded
    std::array<AtPixel, 4> at;
};

// Decodes a region a row at a time, from the top, into rows that the caller keeps. A row's template reads the rows
// above it in the same bitmap, as far up as RowsAbove() or the region's top row, whichever comes first; each row
// comes white.
class CGenericRowDecoder
{
public:
    // The three must outlive the decoder.
    CGenericRowDecoder(const CJbig2GenericParams& params, ContextArray& contexts, CMqDecoder& decoder);

    uint32_t RowsAbove() const;
    void DecodeRow(CJbig2Bitmap& rows, uint32_t y);

private:
    using RowCoder = void (*)(const CJbig2GenericParams&, MqContext*, CMqDecoder&, CJbig2Bitmap&, uint32_t);

    const CJbig2GenericParams& m_params;
    ContextArray& m_contexts;
    CMqDecoder& m_decoder;
    RowCoder m_codeRow;
    bool m_repeats = false; // typical prediction's LTP
};

// `target` comes white and in the wanted size.
void DecodeGeneric(const CJbig2GenericParams& params, ContextArray& contexts, CMqDecoder& decoder,
                   CJbig2Bitmap& target);
void EncodeGeneric(const CJbig2GenericParams& params, ContextArray& contexts, CMqEncoder& encoder,
                   const CJbig2Bitmap& source);

// The same for a bitmap that has a code and contexts of its own.
void DecodeGeneric(const CJbig2GenericParams& params, ByteSpan data, CJbig2Bitmap& target);
ResultCode EncodeGeneric(const CJbig2GenericParams& params, ByteBuffer& output, const CJbig2Bitmap& source);

} // namespace jbig2
