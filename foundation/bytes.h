// Byte spans, and integers in a stated byte order at any alignment.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

static_assert(std::endian::native == std::endian::little);

using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

inline ByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <typename T>
requires std::is_trivially_copyable_v<T> ByteSpan BytesOf(const T& object)
{
    return {reinterpret_cast<const uint8_t*>(&object), sizeof(T)};
}

template <typename T>
requires std::is_trivially_copyable_v<T> MutableByteSpan MutableBytesOf(T& object)
{
    return {reinterpret_cast<uint8_t*>(&object), sizeof(T)};
}

template <std::integral T>
constexpr T ByteSwap(T value)
{
    if constexpr (sizeof(T) == 1)
        return value;
    else if constexpr (sizeof(T) == 2)
        return static_cast<T>(__builtin_bswap16(static_cast<uint16_t>(value)));
    else if constexpr (sizeof(T) == 4)
        return static_cast<T>(__builtin_bswap32(static_cast<uint32_t>(value)));
    else
        return static_cast<T>(__builtin_bswap64(static_cast<uint64_t>(value)));
}

// As std::memcpy, for blocks that do not overlap. A block of a few bytes, as most fields of a record are, is copied in
// line: a call to the run time's copy would cost more than the copy itself.
inline void CopyBytes(uint8_t* target, const uint8_t* source, size_t size)
{
    constexpr size_t kMostInLine = 128;
    const auto copyWord = [&]<size_t kWidth>(size_t at) {
        uint8_t word[kWidth];
        std::memcpy(word, source + at, kWidth);
        std::memcpy(target + at, word, kWidth);
    };

    // Words of the largest width that fits; the last may overlap the one before it.
    const auto copyWords = [&]<size_t kWidth>() {
        for (size_t at = 0; at + kWidth < size; at += kWidth)
            copyWord.operator()<kWidth>(at);
        copyWord.operator()<kWidth>(size - kWidth);
    };
    if (size > kMostInLine)
        std::memcpy(target, source, size);
    else if (size >= 16)
        copyWords.operator()<16>();
    else if (size >= 8)
        copyWords.operator()<8>();
    else if (size >= 4)
        copyWords.operator()<4>();
    else if (size >= 2)
        copyWords.operator()<2>();
    else if (size == 1)
        *target = *source;
}

// Copies `rows` rows of `rowBytes`, `sourceStride` bytes apart from `source`, to rows `targetStride` apart from
// `target`; a stride may be negative, for rows stored bottom up. A picture a few columns wide has rows of a few bytes
// by the million, so the commonest sizes of them, a pixel of up to eight bytes, are copied at a constant size, without
// a choice of width for each row.
inline void CopyRows(uint8_t* target, ptrdiff_t targetStride, const uint8_t* source, ptrdiff_t sourceStride,
                     size_t rowBytes, uint32_t rows)
{
    const auto copy = [&]<size_t kBytes>() {
        for (uint32_t y = 0; y < rows; ++y, target += targetStride, source += sourceStride)
        {
            if constexpr (kBytes == 0)
                CopyBytes(target, source, rowBytes);
            else
                std::memcpy(target, source, kBytes);
        }
    };
    switch (rowBytes)
    {
    case 1:
        return copy.operator()<1>();
    case 2:
        return copy.operator()<2>();
    case 3:
        return copy.operator()<3>();
    case 4:
        return copy.operator()<4>();
    case 6:
        return copy.operator()<6>();
    case 8:
        return copy.operator()<8>();
    default:
        return copy.operator()<0>();
    }
}

template <std::integral T>
T LoadLe(const uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <std::integral T>
T LoadBe(const uint8_t* bytes)
{
    return ByteSwap(LoadLe<T>(bytes));
}

template <std::integral T>
void StoreLe(uint8_t* bytes, std::type_identity_t<T> value)
{
    std::memcpy(bytes, &value, sizeof(T));
}

template <std::integral T>
void StoreBe(uint8_t* bytes, std::type_identity_t<T> value)
{
    StoreLe<T>(bytes, ByteSwap(value));
}

// A four-character code as a number, first character in the top byte: what LoadBe reads from those four bytes.
constexpr uint32_t FourCcBe(const char (&text)[5])
{
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i)
        code = code << 8 | static_cast<uint8_t>(text[i]);
    return code;
}

// The same with the first character in the bottom byte: what LoadLe reads.
constexpr uint32_t FourCcLe(const char (&text)[5])
{
    return ByteSwap(FourCcBe(text));
}
