// The bi-level bitmap that every JBIG2 page, region, pattern and symbol is.
#pragma once

#include "codecs/jbig2/jbig2_codec.h"
#include "foundation/rect.h"

namespace jbig2
{

enum class Operator : uint32_t
{
    Or,
    And,
    Xor,
    Xnor,
    Replace,
};

// Wide enough that no sum of two positions of a file overflows.
struct Point
{
    int64_t x = 0;
    int64_t y = 0;
};

struct Size
{
    uint32_t width = 0;
    uint32_t height = 0;
};

// Laid out as Jbig2RowBytes describes. The bits beyond the width are always 0, which the context models rely on.
class CJbig2Bitmap : public CMemObject
{
public:
    // Makes a white bitmap, which may be empty. Fails from 2^32 pixels on, and with kCodecOutOfMemory when its memory
    // cannot be had.
    ResultCode Create(Size size);
    // The failure that Create answers for a size that no bitmap may have, before it tries for memory.
    static ResultCode CheckSize(Size size);
    ResultCode CreateFrom(const uint8_t* rows, Size size, uint32_t stride);
    void Free() { *this = {}; }

    bool IsEmpty() const { return !m_data; }
    Size GetSize() const { return m_size; }
    uint32_t Width() const { return m_size.width; }
    uint32_t Height() const { return m_size.height; }
    uint32_t RowBytes() const { return m_rowBytes; }
    uint32_t UsedRowBytes() const { return DivideRoundingUp(m_size.width, 8); }
    uint8_t* Row(uint32_t y) { return m_data.Data() + size_t{y} * m_rowBytes; }
    const uint8_t* Row(uint32_t y) const { return m_data.Data() + size_t{y} * m_rowBytes; }
    ByteSpan Bytes() const { return {Row(0), size_t{m_size.height} * m_rowBytes}; }

    // These two must stay inside the bitmap.
    bool Pixel(uint32_t x, uint32_t y) const { return Row(y)[x / 8] & (0x80 >> x % 8); }
    void SetPixel(uint32_t x, uint32_t y) { Row(y)[x / 8] |= 0x80 >> x % 8; }

    // The eight pixels from (x, y) rightwards, leftmost in bit 7. Pixels outside the bitmap are 0.
    uint32_t EightPixels(int64_t x, int64_t y) const
    {
        if (y < 0 || y >= m_size.height || x <= -8 || x >= m_size.width)
            return 0;
        const uint8_t* row = Row(static_cast<uint32_t>(y));
        const auto next = static_cast<uint32_t>((x >> 3) + 1);
        const uint32_t pair = (x >= 0 ? row[next - 1] << 8 : 0) | (next < m_rowBytes ? row[next] : 0);
        return (pair >> (8 - (x & 7))) & 0xFF;
    }

    void Fill(bool black);
    void Invert();
    void XorWith(const CJbig2Bitmap& sameSize);

    // For those who write whole bytes through Row.
    void ClearPadding();
    void ClearPadding(uint32_t y);

    // Combines the area of `source` at `from` into this bitmap at `to`, clipped to both. An unknown operator does
    // nothing.
    void Compose(const CJbig2Bitmap& source, Point from, Size size, Point to, Operator op);
    void Compose(const CJbig2Bitmap& source, Point to, Operator op) { Compose(source, {}, source.m_size, to, op); }

    // Replaces this bitmap's pixels by those of `source` from `from` on, as far as it has any.
    void CutFrom(const CJbig2Bitmap& source, Point from) { Compose(source, from, m_size, {}, Operator::Replace); }

    // Sets bit `bit` in the cell of each black pixel of row `y`.
    void SpreadBits(uint32_t y, std::span<uint32_t> cells, uint32_t bit) const;

    uint32_t CountBlack() const;

    // The smallest box around the black pixels; the whole bitmap when there are none.
    Rect FindInkBox() const;

private:
    MutableByteSpan MutableBytes() { return {Row(0), Bytes().size()}; }

    Size m_size;
    uint32_t m_rowBytes = 0;
    CMemBlock m_data;
};

} // namespace jbig2
