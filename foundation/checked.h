// Arithmetic for sizes that come from outside. Results are 32 bits wide unless asked otherwise, so that both builds
// accept and refuse the same files.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>

template <std::integral Result = uint32_t, std::integral... Factors>
constexpr std::optional<Result> CheckedProduct(Factors... factors)
{
    Result product = 1;
    if ((__builtin_mul_overflow(product, factors, &product) || ...))
        return std::nullopt;
    return product;
}

template <std::integral Result = uint32_t, std::integral... Terms>
constexpr std::optional<Result> CheckedSum(Terms... terms)
{
    Result sum = 0;
    if ((__builtin_add_overflow(sum, terms, &sum) || ...))
        return std::nullopt;
    return sum;
}

template <std::integral Result, std::integral Value>
constexpr std::optional<Result> CheckedCast(Value value)
{
    return CheckedSum<Result>(value);
}

constexpr uint32_t ClampToUInt32(int64_t value)
{
    return value < 0 ? 0 : value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
}

// For values that are not negative. Cannot overflow.
template <std::integral T>
constexpr T DivideRoundingUp(T value, std::type_identity_t<T> divisor)
{
    return static_cast<T>(value / divisor + (value % divisor != 0));
}

// Wraps when the multiple does not fit T: widen a value from outside first.
template <std::integral T>
constexpr T RoundUp(T value, std::type_identity_t<T> multiple)
{
    return static_cast<T>(DivideRoundingUp(value, multiple) * multiple);
}

// The bytes that hold `pixels` packed pixels.
constexpr uint64_t PackedBytes(uint32_t pixels, uint32_t bitsPerPixel)
{
    return DivideRoundingUp(uint64_t{pixels} * bitsPerPixel, 8);
}
