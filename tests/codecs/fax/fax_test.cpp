#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/stream_codecs/helpers.h"

using namespace test;
using enum FaxOptions;

namespace
{

const std::string kEol = " 000000000001 ";

constexpr FaxOptions kGroup4 = TwoDimensional | NoEols;
constexpr FaxOptions kMixed = Group3 | TwoDimensional;

constexpr uint32_t kColumns = 203;
constexpr uint32_t kRows = 24;

// Each has the raw rows of another padding or colour.
constexpr FaxOptions kVariants[] = {
    kGroup4 | EndMarker,
    kGroup4 | EndMarker | AlignCodes32 | PadRows32 | BlackIs1,
    kGroup4 | WriteEols | AlignCodes8 | PadRows8,
    Group3 | NoEols | AlignCodes16 | PadRows16 | EndMarker,
    Group3 | AlignedEol | AlignCodes32 | PadRows8 | BlackIs1,
    kMixed | AlignedEol | AlignCodes8 | EndMarker,
    kMixed | NoEols | PadRows32,
};

// Rows of runs from very short to longer than the row.
Bytes SampleRows(const fax::Format& format)
{
    const size_t boundary = format.Has(PadRows32) ? 32 : format.Has(PadRows16) ? 16 : format.Has(PadRows8) ? 8 : 1;
    std::string bits;
    for (uint32_t row = 0; row < kRows; ++row)
    {
        bool bit = row % 5 == 0;
        for (const uint8_t chance : RandomBytes(kColumns, row / 4))
        {
            bit ^= chance < (1 << row % 8) - 1;
            bits += bit ? '1' : '0';
        }
        bits.append(-bits.size() % boundary, '0');
    }
    return PackBitString(bits);
}

} // namespace

TEST_CASE("the fax encoder writes the expected codes")
{
    const struct
    {
        FaxOptions options;
        uint32_t columns;
        std::string pixels, codes;
    } cases[] = {
        {Group3, 2600, std::string(2600, '0'), "000000011111 00101001"},
        {Group3, 2624, std::string(2624, '0'), "000000011111 11011 00110101"},
        {Group3, 3000, std::string(3000, '0'), "000000011111 00110111 01011001"},
        {Group3 | EndMarker, 8, "00000000", "10011" + kEol + kEol + kEol + kEol + kEol},
        {Group3 | AlignedEol | AlignCodes16, 8, "00000000", "0000" + kEol + "10011 000000000000000"},
        {Group3 | WriteEols | AlignCodes16, 8, "00000000", kEol + "10011 000000000000000"},
        {kMixed | WriteEols, 8, "11111111", kEol + "1 00110101 000101"},
        {kGroup4 | EndMarker, 1728, std::string(1728, '0'), "1" + kEol + kEol},
        {kGroup4, 8, "00000011", "001 1110 11"}, // horizontal mode at the row's end, although VL2 would do
    };
    for (const auto& test : cases)
    {
        CAPTURE(test.codes);
        const auto encoded = EncodeFax({test.options | BlackIs1, test.columns, 1}, PackBitString(test.pixels));
        CHECK(encoded.bytes == PackBitString(test.codes));
        CHECK(encoded.status == (HasFlag(test.options, EndMarker) ? FaxStatus::Done : FaxStatus::NeedInput));
    }
}

TEST_CASE("the fax decoder makes the best of odd and damaged data")
{
    const std::string row = " 1011 011 "; // four white pixels and four black ones
    const struct
    {
        const char* name;
        FaxOptions options;
        std::string codes;
        Bytes rows;
        FaxStatus status = FaxStatus::NeedInput;
    } cases[] = {
        {"data before the first EOL", Group3, "10011" + kEol + row, {0x0F}},
        {"an EOL inside a row", Group3, kEol + "0111" + kEol + row, {0x3F, 0x0F}},
        {"a long fill", Group3 | NoEols, row + std::string(100, '0') + kEol + row, {0x0F, 0x0F}},
        {"no code", Group3 | NoEols, "1011 000000001 011", {0x0F}},
        {"runs past the end", Group3 | NoEols, "1011 000000011111 011" + row, {0x0F, 0x0F}},
        {"empty runs", kGroup4, "001 0111 0000110111 001 0111 011 0001 1 1", {0x0F, 0x0F}},
        {"a1 left of a0", kGroup4, "001" + row + "1 0000010 0000010 1 1", {0x0F, 0x0F}},
        {"a1 past the end", kGroup4, "0000011 0001", {0x00, 0x00}},
        {"unexpected EOLs", kMixed | NoEols, kEol + "1" + row + "111" + kEol + "0 1 1", {0x0F, 0x0F}},
        {"four EOLs", Group3 | NoEols, row + kEol + kEol + kEol + kEol + row + kEol, {0x0F, 0x0F}},
        {"five EOLs", Group3 | NoEols, row + kEol + kEol + kEol + kEol + kEol + row, {0x0F}, FaxStatus::EndOfData},
        {"an early end", kGroup4, "0000010" + kEol + kEol + "1", {0x07}, FaxStatus::EndOfData},
    };
    for (const auto& test : cases)
    {
        INFO(std::string(test.name));
        const auto decoded = DecodeFax({test.options | BlackIs1, 8}, PackBitString(test.codes), GuardedBuffers(1, 0));
        CHECK(decoded.bytes == test.rows);
        CHECK(decoded.status == test.status);
    }
}

TEST_CASE("a fax image without columns ends at once")
{
    CHECK(DecodeFax({kGroup4, 0, 5}, Bytes(4, 0xFF)).status == FaxStatus::EndOfData);
    CHECK(EncodeFax({kGroup4, 0, 5}, Bytes(4, 0xFF)).status == FaxStatus::Done);
}

TEST_CASE("the sizes of the buffers change nothing in fax data, whole or damaged")
{
    for (const FaxOptions options : kVariants)
    {
        CAPTURE(options);
        const fax::Format format{options, kColumns, kRows};
        const Bytes rows = SampleRows(format);
        const Bytes encoded = EncodeFax(format, rows).bytes;
        for (const size_t size : {1, 3, 40, 4096})
        {
            CHECK(EncodeFax(format, rows, GuardedBuffers(size, 1)).bytes == encoded);
            CHECK(DecodeFax(format, encoded, GuardedBuffers(size, 2)).bytes == rows);
        }
        for (uint32_t seed = 0; seed < 30; ++seed)
        {
            const Bytes damaged = Mutated(encoded, seed);
            CHECK(DecodeFax(format, damaged, GuardedBuffers(9, seed)).bytes == DecodeFax(format, damaged).bytes);
        }
    }
}

TEST_CASE("blocks of fax data are coded a row at a time, and follow each other on whole bytes")
{
    const Bytes rows[] = {{0x0F, 0x80}, {0x1F, 0x00}};
    Bytes block(32);
    CFaxCodec codec;
    codec.options = kGroup4 | BlackIs1 | RowPerCall | EndMarker;
    codec.SetSize(9, 2);
    codec.SetOutput(block);
    codec.BeginEncode();
    for (const Bytes& row : rows)
    {
        codec.SetInput(row);
        CHECK(codec.Encode() == (&row == rows ? FaxStatus::NeedInput : FaxStatus::Done));
        CHECK(codec.input.BitsUsed() == 9);
    }
    REQUIRE(codec.output.bitPos != 0);
    block.resize(codec.output.BytesUsed());

    Bytes data = block;
    data.insert(data.end(), block.begin(), block.end());
    codec.SetInput(data);
    for (const size_t blocks : {1, 2})
    {
        codec.BeginDecode();
        Bytes pixels(2);
        for (const Bytes& row : rows)
        {
            codec.SetOutput(pixels);
            CHECK(codec.Decode() == FaxStatus::Done);
            CHECK(codec.output.BitsUsed() == 9);
            CHECK(pixels == row);
        }
        CHECK(codec.FinishBlock(true) == FaxStatus::EndOfData);
        CHECK(codec.input.BitsUsed() == blocks * block.size() * 8);
    }
}

TEST_CASE("the fax codec reports exhausted memory")
{
    const fax::Format format{kGroup4 | EndMarker, kColumns, kRows};
    const Bytes rows = SampleRows(format);
    ForEachFailingAllocation([&] {
        auto result = EncodeFax(format, rows);
        if (result.status == FaxStatus::Done)
            result = DecodeFax(format, result.bytes);
        CHECK((result.status == FaxStatus::OutOfMemory || result.bytes == rows));
    });
}
