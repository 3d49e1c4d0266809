// The weights with which source pixels enter each destination pixel, along one axis. They are fixed-point numbers, and
// source pixels count from the one that holds `start`.
#pragma once

#include "foundation/memory/array.h"

#include <array>

inline constexpr uint32_t kWeightBits = 12;
inline constexpr uint32_t kWeightOne = 1 << kWeightBits;

// The average over the interval that a destination pixel covers.
struct BoxWeights
{
    struct Entry
    {
        uint32_t first;
        uint32_t further; // the pixels after the first
        uint32_t firstWeight;
        uint32_t lastWeight;

        bool operator==(const Entry&) const = default;
    };

    CArray<Entry> entries;
    uint32_t fullWeight = 0; // of each pixel between the first and the last

    // Calls `tap(pixel, weight)` for each source pixel of a destination pixel.
    template <typename Tap>
    void ForEachTap(uint32_t index, Tap tap) const
    {
        const Entry entry = entries[index];
        tap(entry.first, entry.firstWeight);
        if (entry.further == 0)
            return;
        const uint32_t last = entry.first + entry.further;
        for (uint32_t pixel = entry.first + 1; pixel < last; ++pixel)
            tap(pixel, fullWeight);
        tap(last, entry.lastWeight);
    }
};

// A cubic B-spline over four pixels. Those beyond an edge are the edge's own.
struct CubicWeights
{
    struct Entry
    {
        std::array<uint32_t, 4> pixels;
        std::array<uint32_t, 4> weights;
    };

    CArray<Entry> entries;

    template <typename Tap>
    void ForEachTap(uint32_t index, Tap tap) const
    {
        const Entry& entry = entries[index];
        tap(entry.pixels[0], entry.weights[0]);
        tap(entry.pixels[1], entry.weights[1]);
        tap(entry.pixels[2], entry.weights[2]);
        tap(entry.pixels[3], entry.weights[3]);
    }
};

// False when memory is out.
[[nodiscard]] bool BuildBoxWeights(double start, double end, uint32_t count, BoxWeights& weights);
[[nodiscard]] bool BuildCubicWeights(double start, double end, uint32_t count, CubicWeights& weights);

double CubicBSpline(double x);
