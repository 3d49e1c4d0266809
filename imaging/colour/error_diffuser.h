// Floyd-Steinberg error diffusion with a serpentine scan.
#pragma once

#include "foundation/memory/array.h"
#include "imaging/colour.h"

#include <bit>
#include <emmintrin.h>

class CErrorDiffuser
{
public:
    // False when memory is out.
    [[nodiscard]] bool Begin(uint32_t width)
    {
        m_errors.Free();
        return m_errors.Resize(uint64_t{width} + 2);
    }

    // Gives each pixel of the next row an index. `colourAt(x)` reads a pixel, and `nearest(colour)` answers the nearest
    // palette entry with its index in place of the reserved byte.
    template <typename ColourAt, typename Nearest>
    void DiffuseRow(uint8_t* indices, bool rightToLeft, ColourAt colourAt, Nearest nearest)
    {
        const auto width = static_cast<int32_t>(m_errors.Count() - 2);
        const int32_t direction = rightToLeft ? -1 : 1;
        Errors* const below = m_errors.Data() + 1;
        __m128i ahead = _mm_setzero_si128();
        __m128i belowAhead = ahead;
        for (int32_t x = rightToLeft ? width - 1 : 0, left = width; left != 0; --left, x += direction)
        {
            // Narrowing clamps too, so the search need not wait for the clamp.
            const __m128i corrected = Corrected(Widen(colourAt(x)), _mm_add_epi16(Load(below[x]), ahead));
            const RgbQuad entry = nearest(Narrow(corrected));
            indices[x] = entry.reserved;

            const __m128i error = _mm_sub_epi16(Clamped(corrected), Widen(entry));
            ahead = Times(7, error);
            Store(below[x - direction], _mm_add_epi16(Load(below[x - direction]), Times(3, error)));
            Store(below[x], _mm_add_epi16(Times(5, error), belowAhead));
            belowAhead = error;
        }

        // What fell off the edge is never read, and must not pile up over the rows.
        m_errors[0] = m_errors.Last() = {};
    }

private:
    // Blue, green and red in sixteenths, and a fourth lane that is carried along and means nothing.
    using Errors = std::array<int16_t, 4>;

    static __m128i Load(const Errors& errors) { return _mm_loadu_si64(&errors); }
    static void Store(Errors& errors, __m128i lanes) { _mm_storeu_si64(&errors, lanes); }
    static __m128i Times(int16_t factor, __m128i lanes) { return _mm_mullo_epi16(lanes, _mm_set1_epi16(factor)); }

    static __m128i Widen(RgbQuad colour)
    {
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(std::bit_cast<int32_t>(colour)), _mm_setzero_si128());
    }

    static RgbQuad Narrow(__m128i levels)
    {
        return std::bit_cast<RgbQuad>(_mm_cvtsi128_si32(_mm_packus_epi16(levels, levels)));
    }

    // levels + (sixteenths + 8) / 16, where the division rounds towards zero.
    static __m128i Corrected(__m128i levels, __m128i sixteenths)
    {
        const __m128i negative = _mm_cmplt_epi16(sixteenths, _mm_set1_epi16(-8));
        const __m128i rounding = _mm_and_si128(negative, _mm_set1_epi16(15));
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(sixteenths, _mm_set1_epi16(8)), rounding);
        return _mm_add_epi16(levels, _mm_srai_epi16(sum, 4));
    }

    static __m128i Clamped(__m128i levels)
    {
        return _mm_min_epi16(_mm_max_epi16(levels, _mm_setzero_si128()), _mm_set1_epi16(UINT8_MAX));
    }

    CArray<Errors> m_errors; // for the row below, with a spare entry at each end
};
