// A stream of fixed size over memory that the caller owns.
#pragma once

#include "foundation/streams/stream.h"

class CBufferStream : public CStream
{
public:
    // Answers the size. Write access does not include read access here.
    StreamResult Attach(void* data, uint32_t size, StreamAccess access);
    StreamResult AttachForReading(ByteSpan data);

    // The caller's memory, as far as the stream reaches.
    ByteSpan Bytes() const { return {Data(), static_cast<size_t>(GetSize())}; }

    StreamKind GetKind() const override { return StreamKind::Buffer; }
    // Memory attached for writing only is not offered for reading.
    std::optional<ByteSpan> ContiguousBytes() const override
    {
        return HasFlag(GetAccess(), StreamAccess::Read) ? std::optional<ByteSpan>(Bytes()) : std::nullopt;
    }
    StreamResult Read(void* buffer, uint32_t count) override;
    StreamResult Write(const void* buffer, uint32_t count) override;
    StreamResult WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count) override;
    StreamResult SetSize(int64_t size) override;
    bool Close() override;
    Owned<CStream> Clone(StreamResult* result = nullptr) override;

private:
    struct Store;

    uint8_t*& Data() const;
    StreamResult CheckRoom(int64_t count) const;
};
