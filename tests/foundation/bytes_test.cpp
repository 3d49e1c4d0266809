#include "foundation/bit_reader.h"
#include "foundation/byte_reader.h"
#include "foundation/byte_writer.h"
#include "foundation/bytes.h"
#include "foundation/checked.h"
#include "tests/support/test.h"

#include <algorithm>
#include <vector>

static_assert(CheckedProduct(0x10000, 0xFFFF) == 0xFFFF0000u && !CheckedProduct(0x10000, 0x10000));
static_assert(!CheckedProduct(-1, 4) && !CheckedSum(UINT32_MAX, 1) && !CheckedCast<int32_t>(0x80000000u));

TEST_CASE("fields are written and read in their byte order, and an overrun is remembered")
{
    ByteBuffer buffer;
    ByteWriter out(buffer, kCommonOutOfMemory);
    out.Be<uint32_t>(FourCcBe("IHDR"));
    out.Le<int16_t>(-2);
    out.Zeros(1);
    REQUIRE(test::Bytes(buffer.begin(), buffer.end()) == test::Bytes{'I', 'H', 'D', 'R', 0xFE, 0xFF, 0});

    ByteReader in(buffer, kCommonInvalidArgument);
    CHECK(in.Le<uint32_t>() == FourCcLe("IHDR"));
    CHECK(in.Be<uint16_t>() == 0xFEFF);
    CHECK(in.Status() == kOk);
    CHECK(in.Be<uint16_t>() == 0);
    in.SeekTo(0);
    CHECK(in.Byte() == 0);
    CHECK(in.Status() == kCommonInvalidArgument);
}

TEST_CASE("bits are read across bytes, and as zeros beyond the end")
{
    const test::Bytes data{0xA1, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x0F};
    BitReader in(data);
    CHECK(in.Read(0) == 0);
    CHECK(in.Read(4) == 0xA);
    CHECK(in.Read(32) == 0x12345678);
    in.AlignToByte();
    CHECK(in.Read(28) == 0xABCDEF0);
    CHECK(in.Peek(8) == 0xF0);
    CHECK_FALSE(in.Overrun());
    in.Skip(5);
    CHECK(in.Overrun());
}

TEST_CASE("rows of any width are copied between strides, also to rows stored bottom up")
{
    constexpr uint32_t kRows = 5;
    constexpr ptrdiff_t kSourceStride = 13, kTargetStride = 16;
    for (size_t rowBytes = 0; rowBytes <= 12; ++rowBytes)
    {
        CAPTURE(rowBytes);
        std::vector<uint8_t> source(kRows * kSourceStride);
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<uint8_t>(i * 31 + 7);
        for (const bool bottomUp : {false, true})
        {
            std::vector<uint8_t> target(kRows * kTargetStride, 0xEE);
            uint8_t* const first = target.data() + (bottomUp ? (kRows - 1) * kTargetStride : 0);
            CopyRows(first, bottomUp ? -kTargetStride : kTargetStride, source.data(), kSourceStride, rowBytes, kRows);
            for (uint32_t y = 0; y < kRows; ++y)
            {
                const uint8_t* row = target.data() + (bottomUp ? kRows - 1 - y : y) * kTargetStride;
                CHECK(std::equal(row, row + rowBytes, source.data() + y * kSourceStride));
                CHECK(std::all_of(row + rowBytes, row + kTargetStride, [](uint8_t b) { return b == 0xEE; }));
            }
        }
    }
}
