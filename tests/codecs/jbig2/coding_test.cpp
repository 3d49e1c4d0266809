#include "codecs/jbig2/coding/huffman_table.h"
#include "codecs/jbig2/segments/segment_header.h"
#include "tests/codecs/jbig2/pages.h"

using namespace jbig2;
using test::Bytes;

namespace
{

CJbig2Bitmap RandomBitmap(Size size, uint32_t seed)
{
    CJbig2Bitmap bitmap;
    const uint32_t stride = Jbig2RowBytes(size.width);
    REQUIRE_OK(bitmap.CreateFrom(test::RandomBytes(stride * size.height, seed).data(), size, stride));
    return bitmap;
}

} // namespace

TEST_CASE("the MQ coder reads and writes the test sequence of T.88 H.2")
{
    const Bytes decisions{0x00, 0x02, 0x00, 0x51, 0x00, 0x00, 0x00, 0xC0, 0x03, 0x52, 0x87,
                          0x2A, 0xAA, 0xAA, 0xAA, 0xAA, 0x82, 0xC0, 0x20, 0x00, 0xFC, 0xD7,
                          0x9E, 0xF6, 0xBF, 0x7F, 0xED, 0x90, 0x4F, 0x46, 0xA3, 0xBF};
    Bytes code{0x84, 0xC7, 0x3B, 0xFC, 0xE1, 0xA1, 0x43, 0x04, 0x02, 0x20, 0x00, 0x00, 0x41, 0x0D, 0xBB,
               0x86, 0xF4, 0x31, 0x7F, 0xFF, 0x88, 0xFF, 0x37, 0x47, 0x1A, 0xDB, 0x6A, 0xDF, 0xFF, 0xAC};
    ByteBuffer written;
    CMqEncoder encoder(written);
    CMqDecoder decoder(code);
    MqContext encoding = 0;
    MqContext decoding = 0;
    BitReader bits(decisions);
    while (bits.BitPosition() < decisions.size() * 8)
    {
        const uint32_t bit = bits.Read(1);
        encoder.Encode(bit, encoding);
        REQUIRE(decoder.Decode(decoding) == bit);
    }
    REQUIRE_OK(encoder.Flush());

    code[code.size() - 3] = 0xC9; // flushed without SETBITS
    CHECK(Bytes(written.begin(), written.end()) == code);
}

TEST_CASE("integers at the ends of every range come back, also after a header that ends with 0xFF")
{
    const CodedValue values[] = {0,    3,    4,  19, 20,    83,        84,        339,       340,
                                 4435, 4436, -1, -4, -4436, INT32_MAX, INT32_MIN, kOutOfBand};
    ByteBuffer data;
    REQUIRE(data.Append(0xFF));
    CMqEncoder encoder(data);
    CJbig2IntCoder writing;
    for (const CodedValue& value : values)
        writing.Encode(encoder, value);
    REQUIRE_OK(encoder.Flush());

    CMqDecoder decoder(data.Span().subspan(1));
    CJbig2IntCoder reading;
    for (const CodedValue& value : values)
        CHECK((reading.Decode(decoder) == value));
}

TEST_CASE("each standard table is a complete prefix code with gapless ranges")
{
    for (uint32_t index = 0; index < kStandardTableCount; ++index)
    {
        CAPTURE(index);
        const Jbig2TableSpec lines = SpecOf(StandardTable{index});
        uint32_t codeSpace = 0;
        int64_t next = lines.front().value;
        for (const Jbig2HuffmanLine& line : lines)
        {
            codeSpace += 0x10000 >> line.prefixLength;
            if (line.kind == LineKind::Downwards)
                CHECK(line.value == lines.front().value - 1);
            if (line.kind == LineKind::Upwards)
                CHECK(line.value == std::exchange(next, line.value + (int64_t{1} << line.rangeLength)));
        }
        CHECK(codeSpace == 0x10000);
    }
}

TEST_CASE("Huffman codes reach 32 bits; unassigned and surplus codes fail")
{
    const Jbig2HuffmanLine lines[] = {{1, 0, 7}, LowerRange(32, -5)};
    CJbig2HuffmanTable table;
    REQUIRE_OK(table.Build(lines));
    const Bytes data{0x80, 0, 0, 0, 0, 0, 0, 3, 0xC0, 0, 0, 0};
    BitReader bits(data);
    CodedValue value;
    REQUIRE_OK(table.Decode(bits, value));
    CHECK((value == -8));
    CHECK(Failed(table.Decode(bits, value)));

    const Jbig2HuffmanLine surplus[] = {{1, 0, 0}, {1, 0, 1}, {9, 0, 2}};
    CHECK(Failed(table.Build(surplus)));
}

TEST_CASE("composing at any alignment changes just the pixels of the clipped rectangle")
{
    const CJbig2Bitmap source = RandomBitmap({70, 2}, 1);
    const CJbig2Bitmap before = RandomBitmap({75, 3}, 2);
    for (uint32_t op = 0; op < 6; ++op)
    {
        for (int32_t x = -40; x < 80; ++x)
        {
            const uint32_t from = (x + 40) * 7 % 37;
            const uint32_t width = (x + 40) * 11 % 73;
            CJbig2Bitmap composed = RandomBitmap(before.GetSize(), 2);
            composed.Compose(source, {from, 0}, {width, 2}, {x, -1}, Operator{op});

            CJbig2Bitmap expected;
            REQUIRE_OK(expected.Create(before.GetSize()));
            for (uint32_t at = 0; at < 75 * 3; ++at)
            {
                const uint32_t column = at % 75 - x;
                const bool old = before.Pixel(at % 75, at / 75);
                const bool covered = at < 75 && column < width && from + column < source.Width();
                const bool drawn = covered && source.Pixel(from + column, 1);
                const bool combined[] = {old || drawn, old && drawn, old != drawn, old == drawn, drawn, old};
                if (covered ? combined[op] : old)
                    expected.SetPixel(at % 75, at / 75);
            }
            REQUIRE_MESSAGE(std::ranges::equal(composed.Bytes(), expected.Bytes()), "operator ", op, " at ", x);
        }
    }
}

TEST_CASE("a segment header's fields widen with its number, its references and its page")
{
    const struct
    {
        uint32_t number, referredCount, page, length;
    } cases[] = {{256, 4, 255, 15}, {257, 1, 256, 16}, {65536, 5, 1, 25}, {65537, 8, 1, 48}};
    for (const auto& [number, referredCount, page, length] : cases)
    {
        const SegmentHeader header{number, SegmentType::ImmediateText, Vector<uint32_t>(referredCount, number - 1),
                                   page, 9};
        ByteBuffer bytes;
        ByteWriter out(bytes, kJbig2Failed);
        header.WriteHeader(out);
        REQUIRE(bytes.Count() == length);

        SegmentHeader parsed;
        CHECK(parsed.ParseHeader(bytes.Span().first(length - 1)) == 0);
        CHECK(parsed.ParseHeader(bytes.Span()) == length);
        CHECK((parsed.referred == header.referred && parsed.page == page && parsed.dataLength == 9));
    }
}
