// The bytes of a GIF file. Some damaged files have a blank for every zero byte, which is undone here.
#pragma once

#include "imaging/formats/buffered_input.h"

#include <algorithm>

class GifInput
{
public:
    static constexpr int32_t kEnd = BufferedInput::kEnd;

    GifInput(CStream& stream, bool spaceAsZero) : m_stream(stream), m_input(stream), m_spaceAsZero(spaceAsZero) {}

    ResultCode Status() const { return m_input.Status(); }
    int64_t Position() const { return m_input.Position(); }

    // Why a read or a move has just fallen short.
    ResultCode Shortfall() const { return Failed(Status()) ? Status() : kIoTooLargeRequest; }

    bool SeekTo(int64_t position) { return m_input.SeekTo(position); }
    bool Gif_SkipBytes(uint32_t count) { return m_input.Skip(count); }
    int32_t Peek() { return Restored(m_input.Peek()); }
    int32_t Byte() { return Restored(m_input.Byte()); }

    // These answer the part of the buffer that they have filled.
    ByteSpan Gif_ReadBytes(MutableByteSpan buffer) { return Restored(buffer.first(m_input.Read(buffer))); }

    ByteSpan LookAhead(MutableByteSpan buffer)
    {
        const auto count = static_cast<uint32_t>(std::min<int64_t>(std::ssize(buffer), m_input.Remaining()));
        return Restored(
            buffer.first(Failed(m_stream.ReadAt(buffer.data(), count, SeekOrigin::Begin, Position())) ? 0 : count));
    }

    bool ReadAll(MutableByteSpan buffer) { return Gif_ReadBytes(buffer).size() == buffer.size(); }

private:
    int32_t Restored(int32_t byte) const { return m_spaceAsZero && byte == ' ' ? 0 : byte; }

    ByteSpan Restored(MutableByteSpan bytes) const
    {
        if (m_spaceAsZero)
            std::ranges::replace(bytes, ' ', 0);
        return bytes;
    }

    CStream& m_stream;
    BufferedInput m_input;
    bool m_spaceAsZero;
};
