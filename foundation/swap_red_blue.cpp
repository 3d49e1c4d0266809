#include "foundation/swap_red_blue.h"

#include <emmintrin.h>
#include <utility>

namespace
{

constexpr size_t kPixelBytes = 3;
constexpr size_t kBlockPixels = sizeof(__m128i) / kPixelBytes;
constexpr size_t kBlockBytes = kBlockPixels * kPixelBytes;

__m128i Load(const uint8_t* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// The byte after the five pixels stays as it is.
__m128i SwapBlock(__m128i block)
{
    const __m128i firsts = _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, 0);
    const __m128i differences = _mm_and_si128(_mm_xor_si128(block, _mm_srli_si128(block, 2)), firsts);
    return _mm_xor_si128(block, _mm_or_si128(differences, _mm_slli_si128(differences, 2)));
}

} // namespace

void SwapRedAndBlue(uint8_t* target, const uint8_t* source, size_t count)
{
    // Blocks overlap, and a load from bytes that were just stored would have to wait: so each is loaded a step ahead.
    if (count > kBlockPixels)
    {
        for (__m128i block = Load(source); count > 2 * kBlockPixels; count -= kBlockPixels, target += kBlockBytes)
        {
            source += kBlockBytes;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target), SwapBlock(std::exchange(block, Load(source))));
        }
    }
    for (; count != 0; --count, source += kPixelBytes, target += kPixelBytes)
    {
        const uint8_t first = source[0];
        target[0] = source[2];
        target[1] = source[1];
        target[2] = first;
    }
}
