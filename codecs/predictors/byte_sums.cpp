#include "codecs/predictors/byte_sums.h"

#include <emmintrin.h>

#include <algorithm>
#include <utility>

namespace
{

constexpr size_t kVectorBytes = sizeof(__m128i);

// The whole pixels that one vector holds.
template <size_t kPixelBytes>
constexpr size_t kBlockBytes = kVectorBytes / kPixelBytes* kPixelBytes;

__m128i Load(const uint8_t* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

void Store(uint8_t* bytes, __m128i vector)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), vector);
}

// Each byte gains the bytes 1, 2, 3 ... times `kDistance` before it in the vector: with the distance of a pixel, the
// running sums of every sample within the vector. A vector that holds only a first pixel gets a copy of it at every
// pixel's place.
template <size_t kDistance>
__m128i SumsWithin(__m128i bytes)
{
    if constexpr (kDistance >= kVectorBytes)
        return bytes;
    else
        return SumsWithin<2 * kDistance>(_mm_add_epi8(bytes, _mm_slli_si128(bytes, kDistance)));
}

// The last pixel of the block, at every pixel's place.
template <size_t kPixelBytes>
__m128i LastPixelEverywhere(__m128i block)
{
    __m128i last = _mm_srli_si128(block, kBlockBytes<kPixelBytes> - kPixelBytes);
    if constexpr (kBlockBytes<kPixelBytes> < kVectorBytes)
        last = _mm_and_si128(last, _mm_cvtsi32_si128((1 << 8 * kPixelBytes) - 1));
    return SumsWithin<kPixelBytes>(last);
}

// The first and third sample of every pixel of the block trade places.
template <size_t kPixelBytes>
__m128i SwapOuterSamples(__m128i block)
{
    constexpr int kFirstSample = 0xFF;
    constexpr int kOuterDistance = 2;
    const __m128i firsts = SumsWithin<kPixelBytes>(_mm_cvtsi32_si128(kFirstSample));
    const __m128i differences = _mm_and_si128(_mm_xor_si128(block, _mm_srli_si128(block, kOuterDistance)), firsts);
    return _mm_xor_si128(block, _mm_or_si128(differences, _mm_slli_si128(differences, kOuterDistance)));
}

template <size_t kPixelBytes, bool kSwapped>
void AddUp(MutableByteSpan row)
{
    constexpr size_t kBlock = kBlockBytes<kPixelBytes>;
    uint8_t sums[kVectorBytes] = {};
    uint8_t* bytes = row.data();
    size_t left = row.size();
    // Loads run a block ahead of stores: a block of three-byte pixels is stored as a whole vector, over the first byte
    // of the next block, which is put back at the end; and a load of bytes just stored would wait for them.
    if (left >= kBlock + kVectorBytes)
    {
        __m128i carried = _mm_setzero_si128(); // the sums of the blocks before, at every pixel's place
        __m128i next = Load(bytes);
        for (; left >= kBlock + kVectorBytes; left -= kBlock, bytes += kBlock)
        {
            const __m128i within = SumsWithin<kPixelBytes>(std::exchange(next, Load(bytes + kBlock)));
            __m128i block = _mm_add_epi8(within, carried);
            if constexpr (kSwapped)
                block = SwapOuterSamples<kPixelBytes>(block);
            Store(bytes, block);
            carried = _mm_add_epi8(carried, LastPixelEverywhere<kPixelBytes>(within));
        }
        *bytes = static_cast<uint8_t>(_mm_cvtsi128_si32(next));
        Store(sums, carried);
    }
    for (; left >= kPixelBytes; left -= kPixelBytes, bytes += kPixelBytes)
    {
        for (size_t i = 0; i < kPixelBytes; ++i)
            sums[i] = static_cast<uint8_t>(sums[i] + bytes[i]);
        std::copy_n(sums, kPixelBytes, bytes);
        if constexpr (kSwapped)
            std::swap(bytes[0], bytes[2]);
    }
    for (size_t i = 0; i < left; ++i)
        bytes[i] = sums[i] = static_cast<uint8_t>(sums[i] + bytes[i]);
}

} // namespace

HorizontalStep ByteSums_UndoStep(uint32_t samplesPerPixel, bool swapped)
{
    static constexpr HorizontalStep kSteps[kMostByteSumSamples] = {
        AddUp<1, false>,
        AddUp<2, false>,
        AddUp<3, false>,
        AddUp<4, false>,
    };
    static constexpr HorizontalStep kSwappingSteps[kMostByteSumSamples] = {
        nullptr,
        nullptr,
        AddUp<3, true>,
        AddUp<4, true>,
    };
    if (samplesPerPixel == 0 || samplesPerPixel > kMostByteSumSamples)
        return nullptr;
    return (swapped ? kSwappingSteps : kSteps)[samplesPerPixel - 1];
}
