// What the DHT, DQT and DRI segments have defined so far. Tables stay in force from one image to the next.
#pragma once

#include "codecs/jpeg/decoder/block.h"
#include "codecs/jpeg/decoder/huffman.h"
#include "codecs/jpeg/decoder/status.h"

#include <optional>

namespace jpeg
{

class JpegTables
{
public:
    void Clear();

    // These take a segment's body. After the warning kJpegTablesCutShort the tables before the damage stand.
    ResultCode ReadHuffmanSegment(ByteSpan body);
    ResultCode ReadQuantSegment(ByteSpan body);
    ResultCode ReadRestartSegment(ByteSpan body);

    // An empty slot is given a default table.
    const QuantTable& Quant(uint32_t slot, bool forFirstComponent);
    const CJpegHuffDecoder& Dc(uint32_t slot);

    // Null for an empty slot.
    const CJpegHuffDecoder* Ac(uint32_t slot) const { return m_ac[slot].IsDefined() ? &m_ac[slot] : nullptr; }

    uint32_t restartInterval = 0; // in MCUs; 0 for none

private:
    static constexpr uint32_t kSlots = 16;

    std::array<std::optional<QuantTable>, kSlots> m_quant;
    std::array<CJpegHuffDecoder, kSlots> m_dc;
    std::array<CJpegHuffDecoder, kSlots> m_ac;
};

} // namespace jpeg
