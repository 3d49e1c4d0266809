// The compressed input of a decompressor. A codec's Read cannot seek, so the bytes of a header are kept: when the
// frame turns out to have the other precision, the other copy of the library gets them again.
#pragma once

#include "codecs/jpeg/jpeg_codec.h"
#include "foundation/memory/array.h"

#include <array>

namespace jpeg
{

class Source : public CMemObject
{
public:
    explicit Source(CJpegCodec& owner) : m_owner(owner) {}

    // Never empty: exhausted input reads as EOI markers. Valid until the next call.
    ByteSpan Next();

    // `unread` is what the datastream before left of the last bytes that it was given.
    void BeginHeader(ByteSpan unread);
    void ReplayHeader() { m_replay = true; }
    void EndHeader() { m_recording = false; }

private:
    // The library takes its quick way through the codes only while 512 bytes for each block of an MCU lie ahead.
    static constexpr uint32_t kBufferSize = 32768;

    CJpegCodec& m_owner;
    ByteBuffer m_header;
    bool m_recording = false;
    bool m_replay = false;
    std::array<uint8_t, kBufferSize> m_buffer;
};

} // namespace jpeg
