// The code numbers and widths on which the LZW encoder and decoder agree (TIFF 6.0, section 13).
#pragma once

#include <cstdint>

namespace lzw
{

inline constexpr uint32_t kRootCount = 256; // the codes that stand for one byte
inline constexpr uint32_t kClearCode = 256;
inline constexpr uint32_t kEndCode = 257;
inline constexpr uint32_t kFirstFreeCode = 258;
inline constexpr uint32_t kMinCodeSize = 9;
inline constexpr uint32_t kMaxCodeSize = 12;
inline constexpr uint32_t kCodeCount = 1u << kMaxCodeSize;

// The numbering of new strings, and the code width that follows from it. As constructed, it is that after a clear code.
struct CodeSpace
{
    uint32_t nextCode = kFirstFreeCode;
    uint32_t codeSize = kMinCodeSize;

    bool IsFull() const { return nextCode == kCodeCount; }

    // Uses up the next code. The width grows `lead` codes before the numbers need it.
    void Advance(uint32_t lead)
    {
        if (++nextCode + lead == 1u << codeSize && codeSize < kMaxCodeSize)
            ++codeSize;
    }
};

} // namespace lzw
