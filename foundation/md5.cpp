#include "foundation/md5.h"

#include <algorithm>

namespace
{

constexpr size_t kBlockSize = 64;
constexpr size_t kLengthSize = 8;

// RFC 1321 3.4: the integer part of 2^32 * |sin(i + 1)|.
constexpr uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Step i of a round takes message word (first + stride * i) mod 16.
constexpr uint32_t kFirstWord[4] = {0, 1, 5, 0};
constexpr uint32_t kWordStride[4] = {1, 5, 3, 7};

constexpr uint32_t Mix(uint32_t round, uint32_t b, uint32_t c, uint32_t d)
{
    switch (round)
    {
    case 0:
        return (b & c) | (~b & d);
    case 1:
        return (b & d) | (c & ~d);
    case 2:
        return b ^ c ^ d;
    default:
        return c ^ (b | ~d);
    }
}

void Transform(std::array<uint32_t, 4>& state, const uint8_t* block)
{
    auto [a, b, c, d] = state;
    for (uint32_t i = 0; i < 64; ++i)
    {
        const uint32_t round = i / 16;
        const uint32_t word = (kFirstWord[round] + kWordStride[round] * i) % 16;
        const uint32_t sum = a + Mix(round, b, c, d) + kSines[i] + LoadLe<uint32_t>(block + 4 * word);
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, kRotations[round][i % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

size_t BytesInBlock(const Md5Context& context)
{
    return static_cast<size_t>(context.bitCount / 8 % kBlockSize);
}

} // namespace

void Md5Reset(Md5Context& context)
{
    context = {};
}

void Md5Update(Md5Context& context, ByteSpan data)
{
    while (!data.empty())
    {
        const size_t used = BytesInBlock(context);
        const size_t count = std::min(kBlockSize - used, data.size());
        std::memcpy(context.block.data() + used, data.data(), count);
        context.bitCount += count * 8;
        data = data.subspan(count);
        if (used + count == kBlockSize)
            Transform(context.state, context.block.data());
    }
}

void Md5Final(Md5Context& context)
{
    static constexpr uint8_t kPadding[kBlockSize] = {0x80};
    const uint64_t messageBits = context.bitCount;
    Md5Update(context, ByteSpan(kPadding).first(kBlockSize - (BytesInBlock(context) + kLengthSize) % kBlockSize));
    Md5Update(context, BytesOf(messageBits));
    std::ranges::copy(BytesOf(context.state), context.digest.begin());
}

const Md5Digest& Md5GetDigest(Md5Context& context)
{
    Md5Context finished = context;
    Md5Final(finished);
    return context.digest = finished.digest;
}
