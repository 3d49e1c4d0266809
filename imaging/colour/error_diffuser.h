// Floyd-Steinberg error diffusion with a serpentine scan.
#pragma once

#include "foundation/memory/array.h"
#include "imaging/colour.h"

class CErrorDiffuser
{
public:
    // False when memory is out.
    [[nodiscard]] bool Begin(uint32_t width)
    {
        m_errors.Free();
        return m_errors.Resize(uint64_t{width} + 2);
    }

    // Gives each pixel of the next row an index. `colourAt(x)` reads a pixel, and `nearest(colour)` searches the
    // palette.
    template <typename ColourAt, typename Nearest>
    void DiffuseRow(uint8_t* indices, bool rightToLeft, const Palette& palette, ColourAt colourAt, Nearest nearest)
    {
        const auto width = static_cast<int32_t>(m_errors.Count() - 2);
        const int32_t direction = rightToLeft ? -1 : 1;
        Errors ahead{};
        Errors belowAhead{};
        for (int32_t x = rightToLeft ? width - 1 : 0, left = width; left != 0; --left, x += direction)
        {
            Errors& here = m_errors[x + 1];
            Errors& behind = m_errors[x + 1 - direction];
            const RgbQuad colour = colourAt(x);
            const RgbQuad corrected{Corrected(colour.blue, here[0] + ahead[0]),
                                    Corrected(colour.green, here[1] + ahead[1]),
                                    Corrected(colour.red, here[2] + ahead[2])};
            indices[x] = nearest(corrected);

            const RgbQuad shown = palette[indices[x]];
            const Errors error{corrected.blue - shown.blue, corrected.green - shown.green, corrected.red - shown.red};
#pragma GCC unroll 3
            for (size_t channel = 0; channel < error.size(); ++channel)
            {
                ahead[channel] = 7 * error[channel];
                behind[channel] += 3 * error[channel];
                here[channel] = 5 * error[channel] + belowAhead[channel];
                belowAhead[channel] = error[channel];
            }
        }

        // What fell off the edge is never read, and must not pile up over the rows.
        m_errors[0] = m_errors.Last() = {};
    }

private:
    using Errors = std::array<int32_t, 3>; // blue, green, red, in sixteenths

    static uint8_t Corrected(uint8_t level, int32_t sixteenths)
    {
        return static_cast<uint8_t>(std::clamp(level + (sixteenths + 8) / 16, 0, UINT8_MAX));
    }

    CArray<Errors> m_errors; // for the row below, with a spare entry at each end
};
