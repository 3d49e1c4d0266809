// Bit operations for scoped enumerations that are sets of flags.
#pragma once

#include <type_traits>

// Scoped enumerations do not convert to integers by themselves, so the other helpers here go
// through this conversion before they touch bits. The constraint refuses a type that is not an
// enumeration at compile time.
template <typename Enum>
requires std::is_enum_v<Enum>
constexpr std::underlying_type_t<Enum> ToUnderlying(Enum value)
{
    return static_cast<std::underlying_type_t<Enum>>(value);
}

// True when any of the bits of `flag` is set.
template <typename Enum>
constexpr bool HasFlag(Enum set, Enum flag)
{
    // One common bit is enough: a set of 1 tested against a flag of 3 gives 1, so the answer is
    // true. A flag of 0 has no bits to share and gives false for every set.
    return (ToUnderlying(set) & ToUnderlying(flag)) != 0;
}

// Expand this at namespace scope after the enumeration; the operators are ordinary functions for
// that one type, so other enumerations stay without them. The complement also sets bits that no
// enumerator names: for an 8-bit type, ~1 is 0xFE. It is therefore useful as a mask, as in set &=
// ~flag, and less so as a set of its own.
#define DEFINE_FLAG_OPERATORS(Enum)                                                                                    \
    [[maybe_unused]] constexpr Enum operator|(Enum a, Enum b)                                                          \
    {                                                                                                                  \
        return static_cast<Enum>(ToUnderlying(a) | ToUnderlying(b));                                                   \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator&(Enum a, Enum b)                                                          \
    {                                                                                                                  \
        return static_cast<Enum>(ToUnderlying(a) & ToUnderlying(b));                                                   \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator~(Enum a)                                                                  \
    {                                                                                                                  \
        return static_cast<Enum>(~ToUnderlying(a));                                                                    \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum& operator|=(Enum& a, Enum b)                                                       \
    {                                                                                                                  \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum& operator&=(Enum& a, Enum b)                                                       \
    {                                                                                                                  \
        return a = a & b;                                                                                              \
    }
