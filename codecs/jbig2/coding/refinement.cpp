/*
 * Decodes a bitmap pixel by pixel, each with a context made of pixels already decoded and of
 * pixels around the same place in the reference. DecodeRows builds a Neighbourhood for each row,
 * whose shift registers move along together, one column per pixel. In rows with typical
 * prediction, a pixel whose reference surroundings have one colour is copied without reading the
 * decoder.
 */
#include "codecs/jbig2/coding/refinement.h"

#include <algorithm>

namespace jbig2
{
namespace
{

constexpr uint32_t kContextBits[] = {13, 10};

// The context in which only the reference pixel under the coded one is black.
constexpr uint32_t kTypicalContext[] = {0x100, 0x80};

// A shift register that slides along one row of a bitmap, with the current column in bit 15.
class RowCursor
{
public:
    // Loads columns -8 to 7, with column 0 in bit 15. The low eight bits stay free for columns 8
    // to 15, which the first TopUp brings in.
    RowCursor(const CJbig2Bitmap& bitmap, Point start)
        : m_bitmap(bitmap), m_start(start), m_pixels(Fetch(-8) << 16 | Fetch(0) << 8)
    {
    }

    // To be called at each column that is a multiple of 8.
    void TopUp(int64_t column) { m_pixels |= Fetch(column + 8); }
    void Advance() { m_pixels <<= 1; }

    uint32_t Centre() const { return (m_pixels >> 15) & 1; }
    uint32_t CentreAndRight() const { return (m_pixels >> 14) & 0b11; }
    // The left neighbour is the highest of the three bits, the right one the lowest.
    uint32_t Three() const { return (m_pixels >> 14) & 0b111; }

private:
    uint32_t Fetch(int64_t column) const { return m_bitmap.EightPixels(m_start.x + column, m_start.y); }

    const CJbig2Bitmap& m_bitmap;
    Point m_start;
    uint32_t m_pixels;
};

// The pixels around one position of a row, in the reference and in what has been decoded.
class Neighbourhood
{
public:
    Neighbourhood(const CJbig2RefineParams& params, const Reference& reference, const CJbig2Bitmap& target, int64_t y)
        : m_target(target), m_y(y), m_targetAt(params.at[0]), m_above(target, {0, y - 1}),
          m_referenceAbove(Cursor(reference, 0, y - 1)), m_referenceRow(Cursor(reference, 0, y)),
          m_referenceBelow(Cursor(reference, 0, y + 1)),
          m_referenceAt(Cursor(reference, params.at[1].x, y + params.at[1].y))
    {
    }

    // The bit order must agree with kTypicalContext: the centre of the reference row lands in bit
    // 8 for template 0 (0x100) and in bit 7 for template 1 (0x80).
    template <uint32_t number>
    uint32_t Context(int64_t x) const
    {
        if constexpr (number == 1)
        {
            return m_referenceAbove.Centre() << 9 | m_referenceRow.Three() << 6 |
                   m_referenceBelow.CentreAndRight() << 4 | m_above.Three() << 1 | m_left;
        }

        // This one may lie in the row being decoded, so no register can be loaded with it ahead of time.
        const uint32_t targetAt = m_targetAt == AtPixel{-1, -1}
                                      ? m_above.Three() >> 2
                                      : m_target.EightPixels(x + m_targetAt.x, m_y + m_targetAt.y) >> 7;
        return m_referenceAt.Centre() << 12 | m_referenceAbove.CentreAndRight() << 10 | m_referenceRow.Three() << 7 |
               m_referenceBelow.Three() << 4 | targetAt << 3 | m_above.CentreAndRight() << 1 | m_left;
    }

    uint32_t ReferencePixel() const { return m_referenceRow.Centre(); }

    bool IsReferenceUniform() const
    {
        const uint32_t same = ReferencePixel() ? 0b111 : 0;
        // All nine pixels of the 3 by 3 square must equal the centre.
        return m_referenceAbove.Three() == same && m_referenceRow.Three() == same && m_referenceBelow.Three() == same;
    }

    void TopUp(int64_t column)
    {
        ForEachCursor([column](RowCursor& cursor) { cursor.TopUp(column); });
    }

    void Advance(uint32_t pixel)
    {
        ForEachCursor([](RowCursor& cursor) { cursor.Advance(); });
        // The row being decoded has no register; its last pixel is handed on here and becomes bit
        // 0 of the next context.
        m_left = pixel;
    }

private:
    static RowCursor Cursor(const Reference& reference, int64_t x, int64_t y)
    {
        // Turns a position in the decoded bitmap into one in the reference: with an offset of (2,
        // 1), the pixel (5, 4) looks at (3, 3).
        return {reference.bitmap, {x - reference.offset.x, y - reference.offset.y}};
    }

    // The registers have to move in step, as a context combines them all at one column.
    void ForEachCursor(auto action)
    {
        action(m_above);
        action(m_referenceAbove);
        action(m_referenceRow);
        action(m_referenceBelow);
        action(m_referenceAt);
    }

    const CJbig2Bitmap& m_target;
    int64_t m_y;
    AtPixel m_targetAt;
    RowCursor m_above;
    RowCursor m_referenceAbove;
    RowCursor m_referenceRow;
    RowCursor m_referenceBelow;
    RowCursor m_referenceAt;
    uint32_t m_left = 0;
};

template <uint32_t number>
void DecodeRows(const CJbig2RefineParams& params, const Reference& reference, ContextArray& contexts,
                CMqDecoder& decoder, CJbig2Bitmap& target)
{
    bool typical = false;
    for (uint32_t y = 0; y < target.Height(); ++y)
    {
        // The decoded bit toggles the mode instead of setting it: bits 1, 0, 0, 1 make rows 0 to 2
        // typical and row 3 not.
        if (params.typicalPrediction)
            typical ^= decoder.Decode(contexts[kTypicalContext[number]]);
        // Built anew once the row above is complete, because its registers load pixels of that
        // row.
        Neighbourhood near(params, reference, target, y);
        for (uint32_t x = 0; x < target.Width(); ++x)
        {
            // Comes before the context is formed: at column 7, the right neighbour is column 8,
            // which is loaded at column 0.
            if (x % 8 == 0)
                near.TopUp(x);
            const uint32_t pixel = typical && near.IsReferenceUniform()
                                       ? near.ReferencePixel()
                                       : decoder.Decode(contexts[near.Context<number>(x)]);
            // Stored before the next context is formed, since the adaptive pixel may lie in this
            // very row.
            if (pixel)
                target.SetPixel(x, y);
            near.Advance(pixel);
        }
    }
}

} // namespace

ContextArray CJbig2RefineParams::MakeContexts() const
{
    // 8192 contexts for template 0 and 1024 for template 1, so an array made for one template does
    // not suit the other.
    return ContextArray(size_t{1} << kContextBits[templateNumber]);
}

void DecodeRefinement(const CJbig2RefineParams& params, const Reference& reference, ContextArray& contexts,
                      CMqDecoder& decoder, CJbig2Bitmap& target)
{
    const auto decodeRows = params.templateNumber == 0 ? DecodeRows<0> : DecodeRows<1>;
    decodeRows(params, reference, contexts, decoder, target);
}

} // namespace jbig2
