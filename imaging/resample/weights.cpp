/*
 * Computes the fixed-point weights for the box and the cubic filter along one axis.
 * BuildBoxWeights takes one of two ways, depending on whether destination pixels are at most as
 * wide as source pixels or wider, and then limits the results to the source. BuildCubicWeights
 * samples a B-spline at four neighbouring pixels. Both expect a count above zero and an end beyond
 * the start, since they divide by these.
 */
#include "imaging/resample/weights.h"

#include <cmath>

namespace
{

uint32_t SpanOf(double start, double end)
{
    return static_cast<uint32_t>(std::ceil(end) - std::floor(start));
}

uint32_t RoundedWeight(double fixedPoint)
{
    // The cast truncates, so adding a half rounds to nearest; this holds for non-negative values
    // only.
    return static_cast<uint32_t>(fixedPoint + 0.5);
}

void BuildEnlargingWeights(double start, double end, BoxWeights& weights)
{
    const uint32_t count = weights.entries.Count();
    const uint32_t span = SpanOf(start, end);
    const double scale = count / (end - start);
    const double step = (end - start) / count;
    weights.fullWeight = kWeightOne;
    for (uint32_t i = 0; i < count; ++i)
    {
        const double position = (start - std::floor(start)) + i * step;
        const auto first = static_cast<uint32_t>(position);
        const uint32_t next = first + 1;
        weights.entries[i] = {first, 0, kWeightOne, 0};
        // A step is at most one source pixel, so a destination pixel meets two at the most. Two
        // pixels made into three have a step of 2/3: the middle one runs from 0.67 to 1.33 and
        // takes 2048 from each, the others lie within one pixel.
        if (position + step > next && next < span)
        {
            const uint32_t firstWeight = std::min(RoundedWeight((next - position) * kWeightOne * scale), kWeightOne);
            weights.entries[i] = {first, 1, firstWeight, kWeightOne - firstWeight};
        }
    }
}

// Gives the two ends what the pixels between them leave of the whole.
void BalanceEnds(BoxWeights::Entry& entry, uint32_t fullWeight)
{
    if (entry.further == 0)
        return;
    // The limit keeps the unsigned subtraction from wrapping.
    const uint32_t rest = kWeightOne - std::min((entry.further - 1) * fullWeight, kWeightOne);
    const uint32_t sum = entry.firstWeight + entry.lastWeight;
    const bool firstIsSmaller = entry.firstWeight <= entry.lastWeight;
    uint32_t& smaller = firstIsSmaller ? entry.firstWeight : entry.lastWeight;
    uint32_t& larger = firstIsSmaller ? entry.lastWeight : entry.firstWeight;
    if (entry.further == 1)
        smaller = rest - larger;
    else if (sum == 0)
    {
        entry.lastWeight = rest / 2;
        entry.firstWeight = rest - entry.lastWeight;
    }
    else
    {
        // The ends keep their proportion and fill the rest exactly. At a step of 2.5 from position
        // 0, the ends 1638 and 819 share 4096 - 1638 = 2458: the smaller stays 819, the larger
        // becomes 1639.
        smaller = (smaller * rest + sum / 2) / sum;
        larger = rest - smaller;
    }
}

BoxWeights::Entry ReducingEntry(double position, double step, double scale, uint32_t fullWeight)
{
    const double first = std::floor(position);
    const double end = std::ceil(position + step);
    BoxWeights::Entry entry{static_cast<uint32_t>(first), static_cast<uint32_t>(end - first - 1),
                            static_cast<uint32_t>((first + 1 - position) * scale * kWeightOne),
                            static_cast<uint32_t>((position + step - (end - 1)) * scale * kWeightOne)};

    // An end that is covered too little to weigh anything is left out.
    if (entry.lastWeight == 0 && entry.further > 0)
    {
        // The new last pixel was one of those between, so it is covered in full.
        --entry.further;
        entry.lastWeight = fullWeight;
    }
    if (entry.firstWeight == 0 && entry.further > 0)
    {
        --entry.further;
        ++entry.first;
        entry.firstWeight = fullWeight;
    }
    BalanceEnds(entry, fullWeight);
    return entry;
}

void BuildReducingWeights(double start, double end, BoxWeights& weights)
{
    const double scale = weights.entries.Count() / (end - start);
    const double step = (end - start) / weights.entries.Count();
    weights.fullWeight = RoundedWeight(scale * kWeightOne);
    // Whole pixels alone must not outweigh the total: at a step of 6, 682.67 rounds to 683, and
    // six of them make 4098, so 682 is used.
    if (std::floor(step) * weights.fullWeight > kWeightOne)
        --weights.fullWeight;

    double position = start - std::floor(start);
    for (BoxWeights::Entry& entry : weights.entries)
    {
        entry = ReducingEntry(position, step, scale, weights.fullWeight);
        position += step;
    }
}

} // namespace

bool BuildBoxWeights(double start, double end, uint32_t count, BoxWeights& weights)
{
    if (!weights.entries.Resize(count))
        return false;
    if (count >= end - start)
        BuildEnlargingWeights(start, end, weights);
    else
        BuildReducingWeights(start, end, weights);

    // Rounding must never lead beyond the source.
    const uint32_t last = SpanOf(start, end) - 1;
    for (BoxWeights::Entry& entry : weights.entries)
    {
        entry.first = std::min(entry.first, last);
        // `first` is limited before this, so the subtraction cannot wrap.
        entry.further = std::min(entry.further, last - entry.first);
    }
    return true;
}

bool BuildCubicWeights(double start, double end, uint32_t count, CubicWeights& weights)
{
    if (!weights.entries.Resize(count))
        return false;
    const double last = SpanOf(start, end) - 1;
    const double step = (end - start) / count;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Whole numbers stand for pixel centres here, hence the half taken off. Four pixels made
        // into two put the first centre at 0.5, with weights 85, 1963, 1963 and 85.
        const double centre = i * step + (step / 2 + (start - std::floor(start)) - 0.5);
        const double before = std::floor(centre);
        CubicWeights::Entry& entry = weights.entries[i];
        for (int tap = 0; tap < 4; ++tap)
        {
            // Clamped while still a double, because a tap before the edge is negative and has no
            // unsigned value.
            entry.pixels[tap] = static_cast<uint32_t>(std::clamp(before + (tap - 1), 0.0, last));
            entry.weights[tap] = RoundedWeight(CubicBSpline(centre - before + (1 - tap)) * kWeightOne);
        }
    }
    return true;
}

double CubicBSpline(double x)
{
    const auto cube = [](double t) { return t > 0 ? t * t * t : 0; };
    // The spline's last term, for x above 2, is left out, so x must not exceed 2.
    // BuildCubicWeights stays from -2 to below 2.
    return (cube(x + 2) - 4 * cube(x + 1) + 6 * cube(x) - 4 * cube(x - 1)) / 6;
}
