// Compresses the pixels of one GIF image into sub-blocks.
#pragma once

#include "codecs/lzw/lzw_dictionary.h"
#include "foundation/memory/owned.h"
#include "imaging/formats/buffered_output.h"
#include "imaging/formats/standard/gif/gif_blocks.h"
#include "imaging/formats/standard/gif/gif_lzw_coder.h"

// When a full table is given up for an empty one.
enum class GifFullTablePolicy
{
    Buffered,      // as DeferredClear, but the single pixels just before are coded again, to start the new table
    DeferredClear, // after one more string
    ImmediateClear,
};

// Failures are the output's to report. Its table is large, so it belongs on the heap.
class GifLzwEncoder : public CMemObject, GifLzwCoder
{
public:
    static constexpr uint32_t kSmallestCodeSize = 2;

    // The code size is at most 8. The last `reservedCodes` of the table stay unused.
    GifLzwEncoder(BufferedOutput& output, uint32_t minimumCodeSize, uint32_t reservedCodes = 0,
                  GifFullTablePolicy policy = GifFullTablePolicy::Buffered);

    // Bits beyond the code size are ignored.
    void Encode(ByteSpan pixels);

    // Writes the end code and the terminator.
    void Finish();

private:
    static constexpr uint16_t kNoCode = UINT16_MAX;
    static constexpr uint32_t kMostTakenBack = 510;
    static constexpr uint32_t kPushbackSize = kMostTakenBack + 2;

    void EncodePixel(uint8_t pixel);
    void ClearAndTakeBack(uint8_t pixel);
    void PutPrefix();
    void PutHeldCodes();
    void Clear();
    void PutCode(uint32_t code);
    void PutBits(uint32_t bits, uint32_t count);
    void WriteSubBlock();

    BufferedOutput& m_output;
    GifFullTablePolicy m_policy;
    uint32_t m_tableEnd = 0;
    uint32_t m_nextFree = 0;
    uint16_t m_prefix = kNoCode;
    uint32_t m_bits = 0;
    uint32_t m_bitCount = 0;
    uint32_t m_subBlockSize = 0;
    uint32_t m_heldCount = 0;

    std::array<uint8_t, kGifLargestSubBlock> m_subBlock;
    std::array<uint8_t, kTableSize> m_held; // the single-pixel codes since the last longer one, not yet written
    lzw::Dictionary m_strings;
};
