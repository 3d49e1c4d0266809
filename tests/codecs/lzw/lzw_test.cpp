/*
 * Tests the LZW coder by round trips and against code sequences written out by hand. The helpers
 * turn codes into text of 0s and 1s and pack that into bytes, so expected data does not depend on
 * the encoder. Generated inputs steer the code table: one adds an entry for nearly every byte and
 * reaches each width change at a known length, another mixes noise with long repeats. Further
 * cases cover small buffers, a reused coder, damaged codes and failed allocations.
 */
#include "codecs/fax/reverse_bits.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/stream_codecs/helpers.h"

#include <bitset>

using namespace test;

namespace
{

constexpr uint32_t kClear = 256;
constexpr uint32_t kEnd = 257;

// Gives the code's low bits, highest first; the width may be at most 12. 'A' in nine bits is
// 001000001.
std::string CodeBits(uint32_t code, size_t width)
{
    return std::bitset<12>(code).to_string().substr(12 - width);
}

Bytes NineBitCodes(std::initializer_list<uint32_t> codes)
{
    std::string bits;
    for (const uint32_t code : codes)
        bits += CodeBits(code, 9);
    return PackBitString(bits);
}

// No pair of neighbours occurs twice, so that every byte takes a code of its own.
Bytes Incompressible(size_t count)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * (i / 256 * 2 + 1));
    // Each block of 256 bytes advances by its own odd step, 1, 3, 5 and so on, so neighbours
    // differ by another amount in every block. Index 257, for example, gives 257 * 3 = 771, stored
    // as 3.
    return bytes;
}

Bytes Sample()
{
    // 5000 bytes of noise fill the table, 25000 bytes of only three values give longer matches,
    // and the resize appends 10000 zeros as one long run.
    Bytes bytes = RandomBytes(30000, 1);
    std::for_each(bytes.begin() + 5000, bytes.end(), [](uint8_t& byte) { byte %= 3; });
    bytes.resize(40000);
    return bytes;
}

} // namespace

TEST_CASE("LZW data ends with the end code and the whole bytes of a code 0")
{
    const auto encoded = EncodeLzw(AsBytes("ABA"));
    CHECK(encoded.status == LzwStatus::Finished);
    // Five nine-bit codes are 45 bits and take six bytes. A further code 0 would make 54 bits,
    // whose whole bytes are again six.
    CHECK(encoded.bytes == NineBitCodes({kClear, 'A', 'B', 'A', kEnd}));
}

TEST_CASE("LZW data may end where the code width grows or the table is cleared")
{
    // New entries start at 258, so 254, 766, 1790 and 3838 are 512, 1024, 2048 and 4096 less 258.
    // The end code then falls right where the width or the table changes.
    for (const size_t size : {0, 1, 253, 254, 255, 766, 1790, 3838, 3839, 3840})
    {
        CAPTURE(size);
        const auto decoded = DecodeLzw(EncodeLzw(Incompressible(size)).bytes);
        CHECK(decoded.status == LzwStatus::EndOfData);
        CHECK(decoded.bytes == Incompressible(size));
    }
}

TEST_CASE("the sizes of the buffers change nothing in LZW data")
{
    const Bytes data = Sample();
    const Bytes encoded = EncodeLzw(data).bytes;
    for (const size_t size : {1, 5, 300})
    {
        CHECK(EncodeLzw(data, GuardedBuffers(size, 1)).bytes == encoded);
        CHECK(DecodeLzw(encoded, GuardedBuffers(size, 2)).bytes == data);
    }
}

TEST_CASE("one coder serves strip after strip, of the old bit-reversed variant too")
{
    Bytes data = Incompressible(600);
    // The new pair 65, 1 occurs nowhere else, so each byte still takes one code.
    data[0] = 'A';
    std::string bits;
    const auto put = [&](uint32_t code, size_t width) {
        // The old variant stores a code's lowest bit first, hence the reversed digits. Reversing
        // each packed byte below then puts the first bit at the byte's low end: the clear code
        // becomes a zero byte and a set lowest bit in the next.
        const std::string digits = CodeBits(code, width);
        bits.append(digits.rbegin(), digits.rend());
    };
    put(kClear, 9);
    // 600 bytes add 599 entries, up to 856, so ten bits are enough to the end.
    for (size_t i = 0; i < data.size(); ++i)
        put(data[i], i < 255 ? 9 : 10);
    put(kEnd, 10);
    Bytes old = PackBitString(bits);
    ReverseBitsTable(old.data(), old);

    CLzwCoder coder;
    // Encoding and both kinds of decoding take turns on one coder, so state left behind by one
    // would disturb the next.
    for (const size_t size : {1, 7, 4096})
    {
        const Bytes encoded = EncodeLzw(data, {}, std::move(coder)).bytes;
        CHECK(DecodeLzw(old, GuardedBuffers(size, 1), std::move(coder)).bytes == data);
        CHECK(DecodeLzw(encoded, {}, std::move(coder)).bytes == data);
    }
}

TEST_CASE("corrupt LZW codes do not stop the decoder")
{
    // 258 is used while it is still being defined, which LZW permits, and yields AA. The undefined
    // 400 adds two more As, whereas the undefined 500 directly after a clear adds nothing.
    const auto decoded = DecodeLzw(NineBitCodes({kClear, 'A', 258, 400, 'B', kClear, 500, 'C', kEnd}));
    CHECK(decoded.status == LzwStatus::EndOfData);
    CHECK(std::string(AsText(decoded.bytes)) == "AAAAABC");
    CHECK(DecodeLzw(NineBitCodes({kClear, 'A'})).status == LzwStatus::NeedInput);

    const Bytes encoded = EncodeLzw(Sample()).bytes;
    for (uint32_t seed = 0; seed < 30; ++seed)
    {
        const Bytes damaged = seed % 5 == 0 ? RandomBytes(9000, seed) : Mutated(encoded, seed);
        // Damaged data has no known right output, so the test demands only that small buffers and
        // the default ones agree.
        CHECK(DecodeLzw(damaged, GuardedBuffers(200, seed)).bytes == DecodeLzw(damaged).bytes);
    }
}

TEST_CASE("an LZW coder without buffers or memory says so")
{
    CLzwCoder coder;
    // With both buffers missing, the input is reported first.
    CHECK(coder.Decode() == LzwStatus::NoInputBuffer);
    coder.SetInput(AsBytes("A"));
    CHECK(coder.Encode() == LzwStatus::NoOutputBuffer);

    const FailingAllocation noMemory(0, FailingAllocation::kAllOthers);
    CHECK(EncodeLzw(AsBytes("A")).status == LzwStatus::NotStarted);
    CHECK(DecodeLzw(AsBytes("A")).status == LzwStatus::NotStarted);
}
