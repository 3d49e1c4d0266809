// The MD5 message digest of RFC 1321. It names things here; nothing relies on it for security.
#pragma once

#include "foundation/bytes.h"

#include <array>

using Md5Digest = std::array<uint8_t, 16>;

// Ready for the first update when constructed.
struct Md5Context
{
    std::array<uint8_t, 64> block{};
    uint64_t bitCount = 0;
    std::array<uint32_t, 4> state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    Md5Digest digest{};
};

void Md5Reset(Md5Context& context);
void Md5Update(Md5Context& context, ByteSpan data);

// Pads the message and fills `context.digest`. The context takes no further updates until it is reset.
void Md5Final(Md5Context& context);

// The digest of all data so far; more updates may follow.
const Md5Digest& Md5GetDigest(Md5Context& context);
