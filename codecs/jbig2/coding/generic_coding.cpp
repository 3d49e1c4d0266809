#include "codecs/jbig2/coding/generic_coding.h"

#include <algorithm>

namespace jbig2
{
namespace
{

// The neighbouring pixels that a template takes from one row; `reach` is the column of the rightmost.
struct RowWindow
{
    uint32_t pixels;
    uint32_t reach;
};

// With the adaptive pixels at their nominal places, a context is three windows side by side.
struct Template
{
    RowWindow twoAbove;
    RowWindow above;
    uint32_t leftPixels;
    uint32_t typicalContext;
    uint32_t atCount;
    std::array<AtPixel, 4> nominalAt;
    std::array<uint32_t, 4> atBit;
};

constexpr Template kTemplates[] = {
    {{5, 2}, {7, 3}, 4, 0x9B25, 4, {{{3, -1}, {-3, -1}, {2, -2}, {-2, -2}}}, {4, 10, 11, 15}},
    {{4, 2}, {6, 3}, 3, 0x0795, 1, {{{3, -1}}}, {3}},
    {{3, 1}, {5, 2}, 2, 0x00E5, 1, {{{2, -1}}}, {2}},
    {{0, 0}, {6, 2}, 4, 0x0195, 1, {{{2, -1}}}, {4}},
};

// The fixed pixels of every template lie at most this far up.
constexpr uint32_t kTemplateRowsAbove = 2;

constexpr uint32_t LowBits(uint32_t count)
{
    return (1u << count) - 1;
}

// The shift registers from which contexts are formed. Those of the upper rows hold the current column in bit 15, and
// are topped up a byte ahead; `left` holds the pixel just coded in bit 0.
template <uint32_t number>
struct Neighbourhood
{
    static constexpr Template kShape = kTemplates[number];
    static constexpr uint32_t kCurrentColumn = 15;

    // The pixels that `columns` successive positions of a window cover.
    static constexpr uint32_t Look(uint32_t row, RowWindow window, uint32_t columns = 1)
    {
        return (row >> (kCurrentColumn + 1 - window.reach - columns)) & LowBits(window.pixels + columns - 1);
    }

    uint32_t Context() const
    {
        return (Look(twoAbove, kShape.twoAbove) << kShape.above.pixels | Look(above, kShape.above))
                   << kShape.leftPixels |
               (left & LowBits(kShape.leftPixels));
    }

    // Whether the next eight pixels all have context 0, provided that they are white themselves.
    bool IsBlankByte() const
    {
        return (Look(twoAbove, kShape.twoAbove, 8) | Look(above, kShape.above, 8) |
                (left & LowBits(kShape.leftPixels))) == 0;
    }

    void Advance(uint32_t columns, uint32_t pixels)
    {
        twoAbove <<= columns;
        above <<= columns;
        left = left << columns | pixels;
    }

    uint32_t twoAbove = 0;
    uint32_t above = 0;
    uint32_t left = 0;
};

// Supplies the adaptive pixels when they are not at their nominal places.
template <uint32_t number>
class MovedPixels
{
public:
    explicit MovedPixels(const std::array<AtPixel, 4>& at) : m_at(at)
    {
        for (uint32_t i = 0; i < kShape.atCount; ++i)
            m_recentMask[i] = at[i].y == 0 && at[i].x < 0 && at[i].x > -8 ? 1 << (-at[i].x - 1) : 0;
    }

    void LoadByte(const CJbig2Bitmap& bitmap, int64_t x, int64_t y)
    {
        for (uint32_t i = 0; i < kShape.atCount; ++i)
            m_pixels[i] = bitmap.EightPixels(x + m_at[i].x, y + m_at[i].y);
    }

    uint32_t Patch(uint32_t context, uint32_t columnMask, uint32_t left) const
    {
        for (uint32_t i = 0; i < kShape.atCount; ++i)
        {
            const uint32_t pixel = ((m_pixels[i] & columnMask) | (left & m_recentMask[i])) != 0;
            context = (context & ~(1u << kShape.atBit[i])) | pixel << kShape.atBit[i];
        }
        return context;
    }

private:
    static constexpr Template kShape = kTemplates[number];

    std::array<AtPixel, 4> m_at;
    std::array<uint32_t, 4> m_pixels{};
    std::array<uint32_t, 4> m_recentMask{}; // for a pixel so near that it may not have reached the bitmap yet
};

// The two directions of the row walk. `Code` answers the decision, which only the encoder knows beforehand.
struct Decoding
{
    using Bitmap = CJbig2Bitmap;

    [[gnu::always_inline]] uint32_t Code(MqContext& context, bool) { return decoder.Decode(context); }
    bool SkipBlankByte(MqContext context) { return decoder.SkipRun(context, 0, 8); }
    static void Store(uint8_t& byte, uint32_t pixels) { byte = static_cast<uint8_t>(pixels); }

    static void RepeatRow(Bitmap& bitmap, uint32_t y)
    {
        if (y > 0)
            std::copy_n(bitmap.Row(y - 1), bitmap.RowBytes(), bitmap.Row(y));
    }

    CMqDecoder decoder;
};

struct Encoding
{
    using Bitmap = const CJbig2Bitmap;

    uint32_t Code(MqContext& context, bool bit)
    {
        encoder->Encode(bit, context);
        return bit;
    }

    static bool SkipBlankByte(MqContext) { return false; }
    static void Store(const uint8_t&, uint32_t) {}

    static bool IsKnownToRepeat(Bitmap& bitmap, uint32_t y)
    {
        return y > 0 && std::equal(bitmap.Row(y - 1), bitmap.Row(y), bitmap.Row(y));
    }

    CMqEncoder* encoder;
};

// A plain row has nominal adaptive pixels and skips nothing.
template <typename Direction, uint32_t number, bool plain>
void CodeRow(const CJbig2GenericParams& params, MqContext* contexts, Direction& sharedDirection,
             typename Direction::Bitmap& bitmap, uint32_t y)
{
    Direction direction = sharedDirection;
    const uint32_t width = bitmap.Width();
    const uint32_t bytes = bitmap.UsedRowBytes();
    auto* row = bitmap.Row(y);
    const uint8_t* above = y >= 1 ? bitmap.Row(y - 1) : nullptr;
    const uint8_t* twoAbove = y >= 2 ? bitmap.Row(y - 2) : nullptr;
    const auto byteOf = [bytes](const uint8_t* from, uint32_t at) -> uint32_t {
        return from && at < bytes ? from[at] : 0;
    };

    Neighbourhood<number> near{byteOf(twoAbove, 0) << 8, byteOf(above, 0) << 8};
    MovedPixels<number> moved(params.at);
    for (uint32_t at = 0; at < bytes; ++at)
    {
        near.twoAbove |= byteOf(twoAbove, at + 1);
        near.above |= byteOf(above, at + 1);
        const uint32_t columns = std::min(width - at * 8, 8u);
        uint32_t skipped = 0;
        if constexpr (!plain)
        {
            moved.LoadByte(bitmap, at * 8, y);
            skipped = params.skip ? params.skip->Row(y)[at] : 0;
        }
        else if (columns == 8 && near.IsBlankByte() && direction.SkipBlankByte(contexts[0]))
        {
            near.Advance(8, 0);
            continue;
        }

        const uint32_t known = row[at];
        for (uint32_t mask = 0x80, end = 0x80 >> columns; mask != end; mask >>= 1)
        {
            const uint32_t context = plain ? near.Context() : moved.Patch(near.Context(), mask, near.left);
            near.Advance(1, skipped & mask ? 0 : direction.Code(contexts[context], known & mask));
        }
        Direction::Store(row[at], near.left << (8 - columns));
    }
    sharedDirection = direction;
}

// Whether the rows of a region may be coded as plain rows.
bool IsPlain(const CJbig2GenericParams& params)
{
    const Template& shape = kTemplates[params.templateNumber];
    return std::equal(params.at.begin(), params.at.begin() + shape.atCount, shape.nominalAt.begin()) && !params.skip;
}

// Decodes one row in the manner that CGenericRowDecoder chose for its region.
template <uint32_t number, bool plain>
void DecodeRowOf(const CJbig2GenericParams& params, MqContext* contexts, CMqDecoder& decoder, CJbig2Bitmap& bitmap,
                 uint32_t y)
{
    Decoding decoding{decoder};
    CodeRow<Decoding, number, plain>(params, contexts, decoding, bitmap, y);
    decoder = decoding.decoder;
}

// Only the encoder walks a whole bitmap by itself; the decoder goes a row at a time.
void EncodeBitmap(const CJbig2GenericParams& params, ContextArray& contexts, Encoding& encoding,
                  const CJbig2Bitmap& bitmap)
{
    static constexpr decltype(&CodeRow<Encoding, 0, true>) kRowCoders[][2] = {
        {CodeRow<Encoding, 0, false>, CodeRow<Encoding, 0, true>},
        {CodeRow<Encoding, 1, false>, CodeRow<Encoding, 1, true>},
        {CodeRow<Encoding, 2, false>, CodeRow<Encoding, 2, true>},
        {CodeRow<Encoding, 3, false>, CodeRow<Encoding, 3, true>},
    };
    const Template& shape = kTemplates[params.templateNumber];
    const auto codeRow = kRowCoders[params.templateNumber][IsPlain(params)];

    bool repeats = false;
    for (uint32_t y = 0; y < bitmap.Height(); ++y)
    {
        if (params.typicalPrediction)
            repeats ^= encoding.Code(contexts[shape.typicalContext], repeats != Encoding::IsKnownToRepeat(bitmap, y));
        if (!repeats)
            codeRow(params, contexts.data(), encoding, bitmap, y);
    }
}

} // namespace

CJbig2GenericParams::CJbig2GenericParams(uint32_t number) : templateNumber(number), at(kTemplates[number].nominalAt) {}

ContextArray CJbig2GenericParams::MakeContexts() const
{
    const Template& shape = kTemplates[templateNumber];
    return ContextArray(size_t{1} << (shape.twoAbove.pixels + shape.above.pixels + shape.leftPixels));
}

CGenericRowDecoder::CGenericRowDecoder(const CJbig2GenericParams& params, ContextArray& contexts, CMqDecoder& decoder)
    : m_params(params), m_contexts(contexts), m_decoder(decoder)
{
    static constexpr RowCoder kRowCoders[][2] = {
        {DecodeRowOf<0, false>, DecodeRowOf<0, true>},
        {DecodeRowOf<1, false>, DecodeRowOf<1, true>},
        {DecodeRowOf<2, false>, DecodeRowOf<2, true>},
        {DecodeRowOf<3, false>, DecodeRowOf<3, true>},
    };
    m_codeRow = kRowCoders[params.templateNumber][IsPlain(params)];
}

uint32_t CGenericRowDecoder::RowsAbove() const
{
    int32_t highest = -static_cast<int32_t>(kTemplateRowsAbove);
    for (const AtPixel& pixel : std::span(m_params.at).first(kTemplates[m_params.templateNumber].atCount))
        highest = std::min(highest, pixel.y);
    return static_cast<uint32_t>(-highest);
}

void CGenericRowDecoder::DecodeRow(CJbig2Bitmap& rows, uint32_t y)
{
    if (m_params.typicalPrediction)
        m_repeats ^= m_decoder.Decode(m_contexts[kTemplates[m_params.templateNumber].typicalContext]);
    if (m_repeats)
        Decoding::RepeatRow(rows, y);
    else
        m_codeRow(m_params, m_contexts.data(), m_decoder, rows, y);
}

void DecodeGeneric(const CJbig2GenericParams& params, ContextArray& contexts, CMqDecoder& decoder, CJbig2Bitmap& target)
{
    CGenericRowDecoder rows(params, contexts, decoder);
    for (uint32_t y = 0; y < target.Height(); ++y)
        rows.DecodeRow(target, y);
}

void EncodeGeneric(const CJbig2GenericParams& params, ContextArray& contexts, CMqEncoder& encoder,
                   const CJbig2Bitmap& source)
{
    Encoding encoding{&encoder};
    EncodeBitmap(params, contexts, encoding, source);
}

void DecodeGeneric(const CJbig2GenericParams& params, ByteSpan data, CJbig2Bitmap& target)
{
    ContextArray contexts = params.MakeContexts();
    CMqDecoder decoder(data);
    DecodeGeneric(params, contexts, decoder, target);
}

ResultCode EncodeGeneric(const CJbig2GenericParams& params, ByteBuffer& output, const CJbig2Bitmap& source)
{
    ContextArray contexts = params.MakeContexts();
    CMqEncoder encoder(output);
    EncodeGeneric(params, contexts, encoder, source);
    return encoder.Flush();
}

} // namespace jbig2
