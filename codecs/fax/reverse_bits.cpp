/*
 * Reverses the bits of each byte by table lookup.
 */
#include "codecs/fax/reverse_bits.h"

#include <algorithm>
#include <array>

namespace
{

constexpr auto kReversed = [] {
    std::array<uint8_t, 256> table{};
    // Entry 3 halves entry 1, 0x80, to 0x40 and adds 0x80 for its low bit: 0xC0.
    for (size_t byte = 1; byte < table.size(); ++byte)
        table[byte] = static_cast<uint8_t>(table[byte / 2] >> 1 | (byte & 1) << 7);
    return table;
}();

} // namespace

void ReverseBitsTable(uint8_t* destination, ByteSpan source)
{
    std::ranges::transform(source, destination, [](uint8_t byte) { return kReversed[byte]; });
}
