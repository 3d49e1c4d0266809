#include "codecs/predictors/byte_sums.h"

#include <emmintrin.h>
#include <tmmintrin.h>

#include <algorithm>
#include <array>
#include <utility>

namespace
{

constexpr size_t kVectorBytes = sizeof(__m128i);

// The whole pixels that one vector holds.
template <size_t kPixelBytes>
constexpr size_t kBlockBytes = (kVectorBytes / kPixelBytes) * kPixelBytes;

__m128i Load(const uint8_t* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

void Store(uint8_t* bytes, __m128i vector)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), vector);
}

// Each byte gains the bytes 1, 2, 3 ... times `kDistance` before it in the vector: with the distance of a pixel, the
// running sums of every sample within the vector.
template <size_t kDistance>
__m128i SumsWithin(__m128i bytes)
{
    if constexpr (kDistance >= kVectorBytes)
        return bytes;
    else
        return SumsWithin<2 * kDistance>(_mm_add_epi8(bytes, _mm_slli_si128(bytes, kDistance)));
}

// The bytes of a vector in the order that _mm_shuffle_epi8 takes them from another.
using Shuffle = std::array<uint8_t, kVectorBytes>;

// The last pixel of a block, at every pixel's place.
template <size_t kPixelBytes>
constexpr Shuffle kLastPixelEverywhere = [] {
    Shuffle order{};
    for (size_t i = 0; i < kVectorBytes; ++i)
        order[i] = static_cast<uint8_t>(kBlockBytes<kPixelBytes> - kPixelBytes + i % kPixelBytes);
    return order;
}();

// The first and third sample of every pixel of the block trade places.
template <size_t kPixelBytes>
constexpr Shuffle kOuterSamplesSwapped = [] {
    constexpr size_t kOuterDistance = 2;
    Shuffle order{};
    for (size_t i = 0; i < kVectorBytes; ++i)
    {
        const size_t sample = i % kPixelBytes;
        const bool outer = i < kBlockBytes<kPixelBytes> && (sample == 0 || sample == kOuterDistance);
        order[i] = static_cast<uint8_t>(outer ? i - sample + kOuterDistance - sample : i);
    }
    return order;
}();

template <size_t kPixelBytes, bool kSwapped>
void AddUpOneByOne(uint8_t* bytes, size_t left, uint8_t* sums)
{
    for (; left >= kPixelBytes; left -= kPixelBytes, bytes += kPixelBytes)
    {
#pragma GCC unroll kMostByteSumSamples
        for (size_t i = 0; i < kPixelBytes; ++i)
            sums[i] = static_cast<uint8_t>(sums[i] + bytes[i]);
        std::copy_n(sums, kPixelBytes, bytes);
        if constexpr (kSwapped)
            std::swap(bytes[0], bytes[2]);
    }
    for (size_t i = 0; i < left; ++i)
        bytes[i] = sums[i] = static_cast<uint8_t>(sums[i] + bytes[i]);
}

template <size_t kPixelBytes, bool kSwapped>
void AddUpPlainly(MutableByteSpan row)
{
    uint8_t sums[kPixelBytes] = {};
    AddUpOneByOne<kPixelBytes, kSwapped>(row.data(), row.size(), sums);
}

template <size_t kPixelBytes, bool kSwapped>
[[gnu::target("ssse3")]] void AddUp(MutableByteSpan row)
{
    constexpr size_t kBlock = kBlockBytes<kPixelBytes>;
    uint8_t sums[kVectorBytes] = {};
    uint8_t* bytes = row.data();
    size_t left = row.size();
    // Loads run a block ahead of stores: a block of three-byte pixels is stored as a whole vector, over the first byte
    // of the next block, which is put back at the end; and a load of bytes just stored would wait for them.
    if (left >= kBlock + kVectorBytes)
    {
        const __m128i lastPixelEverywhere = Load(kLastPixelEverywhere<kPixelBytes>.data());
        const __m128i outerSamplesSwapped = Load(kOuterSamplesSwapped<kPixelBytes>.data());
        __m128i carried = _mm_setzero_si128(); // the sums of the blocks before, at every pixel's place
        __m128i next = Load(bytes);
        for (; left >= kBlock + kVectorBytes; left -= kBlock, bytes += kBlock)
        {
            const __m128i within = SumsWithin<kPixelBytes>(std::exchange(next, Load(bytes + kBlock)));
            __m128i block = _mm_add_epi8(within, carried);
            if constexpr (kSwapped)
                block = _mm_shuffle_epi8(block, outerSamplesSwapped);
            Store(bytes, block);
            carried = _mm_add_epi8(carried, _mm_shuffle_epi8(within, lastPixelEverywhere));
        }
        *bytes = static_cast<uint8_t>(_mm_cvtsi128_si32(next));
        Store(sums, carried);
    }
    AddUpOneByOne<kPixelBytes, kSwapped>(bytes, left, sums);
}

template <size_t kPixelBytes, bool kSwapped>
constexpr HorizontalStep kSteps[] = {AddUpPlainly<kPixelBytes, kSwapped>, AddUp<kPixelBytes, kSwapped>};

} // namespace

HorizontalStep ByteSums_UndoStep(uint32_t samplesPerPixel, bool swapped, ByteSumsVectors vectors)
{
    const auto way = static_cast<size_t>(vectors);
    static constexpr const HorizontalStep* kPlainSteps[kMostByteSumSamples] = {
        kSteps<1, false>,
        kSteps<2, false>,
        kSteps<3, false>,
        kSteps<4, false>,
    };
    static constexpr const HorizontalStep* kSwappingSteps[kMostByteSumSamples] = {
        nullptr,
        nullptr,
        kSteps<3, true>,
        kSteps<4, true>,
    };
    if (samplesPerPixel == 0 || samplesPerPixel > kMostByteSumSamples)
        return nullptr;
    const HorizontalStep* steps = (swapped ? kSwappingSteps : kPlainSteps)[samplesPerPixel - 1];
    return steps ? steps[way] : nullptr;
}

ByteSumsVectors ByteSums_Vectors()
{
    static const ByteSumsVectors kVectors = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") ? ByteSumsVectors::Shuffling : ByteSumsVectors::None;
    }();
    return kVectors;
}
