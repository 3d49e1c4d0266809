// The decoding loop of the two run-length schemes whose packets are a header and then either one byte to repeat or
// literal bytes.
#pragma once

#include "foundation/bytes.h"

#include <algorithm>

struct TiffPacket
{
    size_t repeats = 0;
    size_t literals = 0;
};

template <TiffPacket (*ParseHeader)(uint8_t)>
class TiffPacketDecoder
{
public:
    // Goes on from `position` until `count` bytes stand `step` apart at `target`, or the input ends. Answers the new
    // position. The row ends at `rowEnd`, which may lie beyond `count` where `target` is a piece of it: a packet then
    // carries on into the next piece, but what it holds beyond the row's end is dropped.
    [[gnu::always_inline]] size_t Decode(uint8_t* target, size_t step, size_t position, size_t count, ByteSpan& input,
                                         size_t rowEnd)
    {
        const size_t skipped = std::min(m_surplus, input.size());
        m_surplus -= skipped;
        const uint8_t* next = input.data() + skipped;
        const uint8_t* const end = input.data() + input.size();
        TiffPacket packet = m_packet;
        uint8_t value = m_value;
        bool hasValue = m_hasValue; // a repeat that the end of the last piece cut
        if (hasValue)
            position = Repeat(target, step, position, count, packet, value, hasValue);
        while (position < count && next != end)
        {
            if (packet.repeats != 0)
            {
                value = *next++;
                position = Repeat(target, step, position, count, packet, value, hasValue);
            }
            else if (packet.literals != 0)
            {
                const size_t length = std::min({packet.literals, count - position, static_cast<size_t>(end - next)});
                Spread(target + position * step, step, next, length);
                next += length;
                position += length;
                packet.literals -= length;
            }
            else
            {
                packet = ParseHeader(*next++);
                packet.repeats = std::min(packet.repeats, rowEnd - position);
                if (step == 1)
                    position += TakeInBlocks(packet, {target + position, target + count}, next, end);
            }
        }
        if (position == rowEnd)
            m_surplus = std::exchange(packet.literals, 0);
        m_packet = packet;
        m_value = value;
        m_hasValue = hasValue && packet.repeats != 0;
        input = {next, end};
        return position;
    }

private:
    static constexpr size_t kBlock = 16;

    // As much of the repeat as the piece holds; what is left of it waits for the next piece, with its value.
    [[gnu::always_inline]] static size_t Repeat(uint8_t* target, size_t step, size_t position, size_t count,
                                                TiffPacket& packet, uint8_t value, bool& hasValue)
    {
        const size_t length = std::min(packet.repeats, count - position);
        for (size_t i = 0; i < length; ++i)
            target[(position + i) * step] = value;
        packet.repeats -= length;
        hasValue = packet.repeats != 0;
        return position + length;
    }

    // Most packets are too short to be worth a call of memset or memcpy. Where there is room for whole blocks, this
    // uses the packet up and answers its length; what it writes beyond that, the next packets overwrite.
    [[gnu::always_inline]] static size_t TakeInBlocks(TiffPacket& packet, MutableByteSpan room, const uint8_t*& next,
                                                      const uint8_t* end)
    {
        const size_t length = packet.repeats + packet.literals;
        if (length + kBlock > room.size() || packet.literals + kBlock > static_cast<size_t>(end - next))
            return 0;
        if (packet.repeats != 0)
        {
            const uint8_t value = *next++;
            for (size_t done = 0; done < length; done += kBlock)
                std::memset(&room[done], value, kBlock);
        }
        else
        {
            for (size_t done = 0; done < length; done += kBlock)
                std::memcpy(&room[done], next + done, kBlock);
            next += length;
        }
        packet = {};
        return length;
    }

    [[gnu::always_inline]] static void Spread(uint8_t* target, size_t step, const uint8_t* bytes, size_t count)
    {
        if (step == 1)
        {
            std::memcpy(target, bytes, count);
            return;
        }
        for (size_t i = 0; i < count; ++i)
            target[i * step] = bytes[i];
    }

    TiffPacket m_packet;  // what is left of it
    size_t m_surplus = 0; // literal bytes still to be dropped
    uint8_t m_value = 0;  // of a repeat, once read
    bool m_hasValue = false;
};
