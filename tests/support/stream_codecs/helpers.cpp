/*
 * Makes repeatable input for the codec tests: packed bits, buffers that expose an overrun, and
 * damaged data. All randomness comes from the caller's seed, so a failing case can be run again.
 */
#include "foundation/windows/win32.h"

#include "tests/support/stream_codecs/helpers.h"

#include <random>

namespace test
{
namespace
{

BufferSource GuardedSource(size_t maxSize, uint32_t seed)
{
    constexpr size_t kPage = 4096;
    // Two pages are reserved and only the first is committed, so a touch past its end faults.
    // Copies of the returned function share the pages, and the last one releases them.
    const std::shared_ptr<void> pages(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_NOACCESS),
                                      [](void* block) { VirtualFree(block, 0, MEM_RELEASE); });
    const MutableByteSpan page(static_cast<uint8_t*>(VirtualAlloc(pages.get(), kPage, MEM_COMMIT, PAGE_READWRITE)),
                               kPage);
    return [pages, page, maxSize, random = std::mt19937(seed)](size_t limit) mutable {
        // maxSize must not be zero. With maxSize 64, limit 10 and a draw of 64, the result is the
        // last 10 bytes of the page; a limit of 0 gives an empty span.
        return page.last(std::min<size_t>({random() % maxSize + 1, limit, page.size()}));
    };
}

} // namespace

Bytes PackBitString(std::string_view digits)
{
    Bytes bytes;
    size_t count = 0;
    for (const char digit : digits)
    {
        if (digit == ' ')
            continue;
        if (count % 8 == 0)
            bytes.push_back(0);
        // The first digit goes to the highest bit: "0011 1" becomes 0x38.
        bytes.back() |= (digit - '0') << (7 - count++ % 8);
    }
    return bytes;
}

Buffers GuardedBuffers(size_t maxSize, uint32_t seed)
{
    // The inverted seed keeps input and output sizes from changing in step.
    return {GuardedSource(maxSize, seed), GuardedSource(maxSize, ~seed)};
}

Bytes Mutated(Bytes data, uint32_t seed)
{
    std::mt19937 random(seed);
    // Makes 1 to 16 replacements, which may hit the same byte twice. The data must not be empty.
    for (uint32_t count = 1 + seed % 16; count != 0; --count)
    {
        uint8_t& byte = data[random() % data.size()];
        byte = seed % 3 == 0 ? 0 : static_cast<uint8_t>(random());
    }
    return data;
}

} // namespace test
