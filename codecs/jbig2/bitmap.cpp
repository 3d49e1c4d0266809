/*
 * Keeps one-bit images packed eight pixels to a byte, leftmost in the top bit, and combines,
 * inverts and measures them. Compose clips each axis to both bitmaps, then hands the spans to the
 * ComposeRows instance for the operator, which takes each row 32 pixels at a time. CreateFrom,
 * Fill and Invert write whole bytes and then clear padding, because CountBlack and FindInkBox read
 * whole bytes and would take stray bits for pixels.
 */
#include "codecs/jbig2/bitmap.h"

#include "codecs/codec_results.h"

#include <algorithm>

namespace jbig2
{
namespace
{

constexpr uint32_t kWordBits = 32;
constexpr uint32_t kWordBytes = 4;

// The pixels of a row's last word that lie left of column `end`.
constexpr uint32_t MaskUpTo(uint32_t end)
{
    // Unsigned wrap-around turns `end` into the number of bits to drop: 40 gives 24 and the mask
    // 0xFF000000, while a multiple of 32 gives 0 and keeps the whole word.
    return UINT32_MAX << ((0 - end) % kWordBits);
}

template <Operator op>
constexpr uint32_t Combine(uint32_t target, uint32_t source)
{
    if constexpr (op == Operator::Or)
        return target | source;
    else if constexpr (op == Operator::And)
        return target & source;
    else if constexpr (op == Operator::Xor)
        return target ^ source;
    else if constexpr (op == Operator::Xnor)
        return target ^ ~source;
    else
        return source;
}

// One axis of a composition, inside both bitmaps.
struct Span
{
    uint32_t from = 0;
    uint32_t to = 0;
    uint32_t length = 0;
};

Span Clip(int64_t from, int64_t to, int64_t length, int64_t sourceLength, int64_t targetLength)
{
    // `first` skips positions before either bitmap, and `end` stops at the nearest limit. With
    // from -3, to 5, length 10, a source of 20 and a target of 12 they are 3 and 7, which leaves 4
    // pixels from source 0 to target 8.
    const int64_t first = std::max({int64_t{0}, -from, -to});
    const int64_t end = std::min({length, sourceLength - from, targetLength - to});
    if (first >= end)
        return {};
    return {static_cast<uint32_t>(from + first), static_cast<uint32_t>(to + first), static_cast<uint32_t>(end - first)};
}

template <Operator op>
void ComposeRows(CJbig2Bitmap& target, const CJbig2Bitmap& source, Span columns, Span rows)
{
    const uint32_t firstWord = columns.to / kWordBits;
    const uint32_t lastWord = (columns.to + columns.length - 1) / kWordBits;
    const uint32_t firstMask = UINT32_MAX >> (columns.to % kWordBits);
    const uint32_t lastMask = MaskUpTo(columns.to + columns.length);

    // The source column under the first target word's left edge; it may lie left of the source.
    const int64_t start = int64_t{columns.from} - columns.to % kWordBits;
    // This also works for a negative start: from 5 to 40 gives start -3, shift 29 and second word
    // 0, so the first target word takes source word 0 moved right by 3.
    const auto shift = static_cast<uint32_t>(start & (kWordBits - 1));
    const auto secondWord = static_cast<uint32_t>((start + kWordBits) / kWordBits);
    const uint32_t sourcePitch = source.RowBytes();
    const uint32_t targetPitch = target.RowBytes();

    const uint8_t* in = source.Row(rows.from);
    uint8_t* out = target.Row(rows.to);
    for (uint32_t y = 0; y < rows.length; ++y, in += sourcePitch, out += targetPitch)
    {
        uint32_t next = secondWord * kWordBytes;
        uint64_t window = next == 0 ? 0 : LoadBe<uint32_t>(in + next - kWordBytes);
        uint32_t mask = firstMask;
        for (uint32_t word = firstWord; word <= lastWord; ++word, next += kWordBytes, mask = UINT32_MAX)
        {
            // The window holds two neighbouring source words; zeros stand in for a word left of
            // the row or past its end.
            window = window << kWordBits | (next < sourcePitch ? LoadBe<uint32_t>(in + next) : 0);
            if (word == lastWord)
                mask &= lastMask;
            const uint32_t old = LoadBe<uint32_t>(out + word * kWordBytes);
            const uint32_t combined = Combine<op>(old, static_cast<uint32_t>(window >> (kWordBits - shift)));
            // Bits outside the mask go back unchanged, as they may be pixels beside the area,
            // padding or bytes of the next row.
            StoreBe<uint32_t>(out + word * kWordBytes, (old & ~mask) | (combined & mask));
        }
    }
}

} // namespace

ResultCode CJbig2Bitmap::CheckSize(Size size)
{
    // The sides have limits of their own because 1 by 2^31 has few enough pixels, but its height
    // would not fit the int32_t in FindInkBox.
    if (!CheckedProduct(size.width, size.height) || size.width > INT32_MAX || size.height > INT32_MAX)
        return kJbig2Failed;
    return kOk;
}

ResultCode CJbig2Bitmap::Create(Size size)
{
    // Freed first, so that a failure below leaves an empty bitmap of size 0 by 0.
    Free();
    RETURN_IF_FAILED(CheckSize(size));
    const uint32_t rowBytes = Jbig2RowBytes(size.width);
    if (const uint64_t bytes = uint64_t{rowBytes} * size.height; bytes != 0)
    {
        // Compositions go a word at a time, and the last word of the last row may reach past the rows.
        m_data = CMemBlock(bytes + kWordBytes - 1);
        if (!m_data)
            return kCodecOutOfMemory;
    }
    m_size = size;
    m_rowBytes = rowBytes;
    return kOk;
}

ResultCode CJbig2Bitmap::CreateFrom(const uint8_t* rows, Size size, uint32_t stride)
{
    // Create gives up the old pixels, so `rows` must not point into this bitmap.
    RETURN_IF_FAILED(Create(size));
    for (uint32_t y = 0; y < Height(); ++y)
        std::copy_n(rows + size_t{y} * stride, UsedRowBytes(), Row(y));
    ClearPadding();
    return kOk;
}

void CJbig2Bitmap::Fill(bool black)
{
    std::ranges::fill(MutableBytes(), black ? 0xFF : 0x00);
    ClearPadding();
}

void CJbig2Bitmap::Invert()
{
    for (uint8_t& byte : MutableBytes())
        byte = static_cast<uint8_t>(~byte);
    ClearPadding();
}

void CJbig2Bitmap::XorWith(const CJbig2Bitmap& sameSize)
{
    Compose(sameSize, {}, Operator::Xor);
}

void CJbig2Bitmap::ClearPadding()
{
    if (IsEmpty())
        return;
    for (uint32_t y = 0; y < Height(); ++y)
        ClearPadding(y);
}

void CJbig2Bitmap::ClearPadding(uint32_t y)
{
    if (const uint32_t used = Width() % 8; used != 0)
        Row(y)[m_rowBytes - 1] &= static_cast<uint8_t>(0xFF << (8 - used));
}

void CJbig2Bitmap::Compose(const CJbig2Bitmap& source, Point from, Size size, Point to, Operator op)
{
    static constexpr std::array kByOperator{ComposeRows<Operator::Or>, ComposeRows<Operator::And>,
                                            ComposeRows<Operator::Xor>, ComposeRows<Operator::Xnor>,
                                            ComposeRows<Operator::Replace>};
    const Span columns = Clip(from.x, to.x, size.width, source.Width(), Width());
    const Span rows = Clip(from.y, to.y, size.height, source.Height(), Height());
    // ComposeRows subtracts 1 from the end column, so an empty span must not reach it. The
    // operator's value is the index, which ties the table's order to the enum's.
    if (columns.length != 0 && rows.length != 0 && ToUnderlying(op) < kByOperator.size())
        kByOperator[ToUnderlying(op)](*this, source, columns, rows);
}

void CJbig2Bitmap::SpreadBits(uint32_t y, std::span<uint32_t> cells, uint32_t bit) const
{
    // Bits are only ever set, so the cells must start clear, and there may be no more of them than
    // the row has pixels.
    for (uint32_t x = 0; x < cells.size(); ++x)
        cells[x] |= uint32_t{Pixel(x, y)} << bit;
}

uint32_t CJbig2Bitmap::CountBlack() const
{
    uint32_t count = 0;
    for (const uint8_t byte : Bytes())
        count += std::popcount(byte);
    return count;
}

Rect CJbig2Bitmap::FindInkBox() const
{
    const auto width = static_cast<int32_t>(Width());
    const auto height = static_cast<int32_t>(Height());
    Rect box{width, height, 0, 0};
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* row = Row(y);
        for (uint32_t at = 0; at < m_rowBytes; ++at)
        {
            const uint8_t byte = row[at];
            if (byte == 0)
                continue;
            // If byte 2 is 0x18, its pixels are 19 and 20: left becomes 16 + 3, and right, which
            // is exclusive, 16 + 8 - 3 = 21.
            box.left = std::min<int32_t>(box.left, at * 8 + std::countl_zero(byte));
            box.right = std::max<int32_t>(box.right, at * 8 + 8 - std::countr_zero(byte));
            box.top = std::min(box.top, y);
            box.bottom = y + 1;
        }
    }
    return box.bottom == 0 ? Rect{0, 0, width, height} : box;
}

} // namespace jbig2
