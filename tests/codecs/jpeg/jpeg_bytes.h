// Helpers for taking JPEG files apart and for comparing pixels.
#pragma once

#include "tests/support/files.h"

#include <algorithm>

namespace test
{

// The offset of the first FF that is followed by `marker`.
inline size_t FindMarker(const Bytes& file, uint8_t marker)
{
    const uint8_t pair[] = {0xFF, marker};
    const auto found = std::ranges::search(file, pair);
    REQUIRE(!found.empty());
    return found.begin() - file.begin();
}

inline Bytes Joined(std::initializer_list<ByteSpan> parts)
{
    Bytes all;
    for (const ByteSpan part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes Inserted(const Bytes& file, size_t offset, const Bytes& addition)
{
    return Joined({ByteSpan(file).first(offset), addition, ByteSpan(file).subspan(offset)});
}

inline int LargestDifference(const Bytes& a, const Bytes& b)
{
    REQUIRE(a.size() == b.size());
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

} // namespace test
