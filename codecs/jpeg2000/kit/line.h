// One row of one component.
#pragma once

#include <cstdint>

namespace jpx
{

inline constexpr int kFixed16FractionBits = 13;
inline constexpr int kFixed32FractionBits = 29;

// Samples are centred on 0. The fractions nominally reach from -0.5 to 0.5.
enum class SampleForm
{
    Fixed16,
    Fixed32,
    Float32,
    Integer16, // reversible: integers of the component's bit depth
    Integer32,
};

constexpr bool Is16Bit(SampleForm form)
{
    return form == SampleForm::Fixed16 || form == SampleForm::Integer16;
}

// Does not own its samples.
struct Line
{
    template <typename Sample>
    Sample* As() const
    {
        return static_cast<Sample*>(samples);
    }

    SampleForm form = SampleForm::Fixed16;
    int32_t width = 0;
    void* samples = nullptr;
};

} // namespace jpx
