// The code numbers and widths on which LZW encoders and decoders agree: those of TIFF (TIFF 6.0, section 13), whose
// roots are bytes, and those of GIF (GIF89a, appendix F), whose roots may be fewer bits wide.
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

// The numbering of new strings, and the code width that follows from it. As constructed, it is TIFF's after a clear
// code.
struct CodeSpace
{
    // After a clear code, for roots of `rootBits` bits: the clear and end codes follow them, and the code width is one
    // bit more.
    static constexpr CodeSpace AfterClear(uint32_t rootBits) { return {(1u << rootBits) + 2, rootBits + 1}; }

    uint32_t nextCode = kFirstFreeCode;
    uint32_t codeSize = kMinCodeSize;

    bool IsFull() const { return nextCode == kCodeCount; }

    // Uses up the next code. The width grows `lead` codes before the numbers need it.
    void Advance(uint32_t lead)
    {
        ++nextCode;
        Widen(lead);
    }

    // Roots of one or two bits leave no room for the first free code, so their width may grow before any code is
    // used up.
    void Widen(uint32_t lead)
    {
        if (nextCode + lead >= 1u << codeSize && codeSize < kMaxCodeSize)
            ++codeSize;
    }
};

} // namespace lzw
