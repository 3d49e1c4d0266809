/*
 * Converts a segment header between its bytes and the SegmentHeader fields. Three widths vary and
 * must be worked out the same way in both directions: the referred-to count has a short and a long
 * form, the size of the referred numbers follows from the segment's own number, and the size of
 * the page number follows from a flag. ParseHeader can be called again with more bytes after it
 * has answered 0.
 */
#include "codecs/jbig2/segments/segment_header.h"

#include "codecs/jbig2/jbig2_codec.h"

namespace jbig2
{
namespace
{

constexpr BitField kType{0, 6};
constexpr BitField kWidePage{6};

// The count of referred-to segments is in the top of one byte, or after a mark in that place in a word.
constexpr BitField kShortCount{5, 3};
constexpr uint32_t kMaxShortCount = 4;
constexpr uint32_t kLongFormMark = 7;
constexpr BitField kLongForm{29, 3};
constexpr BitField kLongCount{0, 29};

uint32_t RetentionBytes(uint32_t referredCount)
{
    // One bit for each referred-to segment and one for the segment itself: 7 references take 1
    // byte, 8 take 2.
    return DivideRoundingUp(referredCount + 1, 8);
}

// A segment refers only to lower numbers than its own.
uint32_t ReferredNumberBytes(uint32_t number)
{
    // Segment 256 can refer to 255 at most, which still fits one byte.
    return number <= 0x100 ? 1 : number <= 0x10000 ? 2 : 4;
}

uint32_t PageBytes(uint32_t flags)
{
    return kWidePage.Of(flags) ? 4 : 1;
}

uint32_t ReadNumber(ByteReader& in, uint32_t bytes)
{
    uint32_t number = 0;
    for (const uint8_t byte : in.Bytes(bytes))
        number = number << 8 | byte;
    return number;
}

void WriteNumber(ByteWriter& out, uint32_t number, uint32_t bytes)
{
    // The highest byte goes first: 0x1234 in 2 bytes is written as 0x12, then 0x34.
    while (bytes-- > 0)
        out.Byte(static_cast<uint8_t>(number >> (8 * bytes)));
}

uint32_t ReadReferredCount(ByteReader& in)
{
    const uint32_t first = in.Byte();
    // A first byte of 0x60 has 3 in its top bits and is the whole count. The bytes E0 00 00 09
    // have the mark 7 there, so the count is 9 and 2 retention bytes follow.
    if (kShortCount.Of(first) != kLongFormMark)
        return kShortCount.Of(first);
    const uint32_t count = kLongCount.Of(first << 24 | ReadNumber(in, 3));
    in.Skip(RetentionBytes(count));
    return count;
}

} // namespace

size_t SegmentHeader::ParseHeader(ByteSpan bytes)
{
    ByteReader in(bytes, kJbig2Failed);
    number = in.Be<uint32_t>();
    const uint32_t flags = in.Byte();
    type = static_cast<SegmentType>(kType.Of(flags));
    const uint32_t referredCount = ReadReferredCount(in);
    ByteReader numbers(in.Bytes(uint64_t{referredCount} * ReferredNumberBytes(number)), kJbig2Failed);
    page = ReadNumber(in, PageBytes(flags));
    dataLength = in.Be<uint32_t>();
    if (Failed(in.Status()))
        return 0;

    // A long count can reach 2^29 - 1, so the list is sized only after the status has shown that
    // the bytes hold all the numbers.
    referred.resize(referredCount);
    for (uint32_t& other : referred)
        other = ReadNumber(numbers, ReferredNumberBytes(number));
    return in.Position();
}

void SegmentHeader::WriteHeader(ByteWriter& out) const
{
    const uint32_t flags = kType.Holding(ToUnderlying(type)) | kWidePage.Holding(page > UINT8_MAX);
    const auto referredCount = static_cast<uint32_t>(referred.size());
    out.Be<uint32_t>(number);
    out.Byte(static_cast<uint8_t>(flags));
    if (referredCount <= kMaxShortCount)
    {
        out.Byte(static_cast<uint8_t>(kShortCount.Holding(referredCount)));
    }
    else
    {
        // Five references give 0xE0000005 and one zero retention byte.
        out.Be<uint32_t>(kLongForm.Holding(kLongFormMark) | referredCount);
        out.Zeros(RetentionBytes(referredCount));
    }
    for (const uint32_t other : referred)
        WriteNumber(out, other, ReferredNumberBytes(number));
    WriteNumber(out, page, PageBytes(flags));
    out.Be<uint32_t>(dataLength);
}

} // namespace jbig2
