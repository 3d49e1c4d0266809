// A stream over one growable block of memory, of less than 2 GiB.
#pragma once

#include "foundation/streams/stream.h"

class CMemStream : public CStream
{
public:
    static constexpr int32_t kGrowByHalf = -2;

    // Answers the size. A growth mode of -1 to -4 grows the capacity by the whole of itself down to a quarter, and a
    // positive one in steps of that many bytes.
    StreamResult Create(uint32_t initialSize = 0, int32_t growthMode = kGrowByHalf);

    // Valid until the stream grows, is trimmed or is closed.
    uint8_t* GetData() const;
    ByteSpan Bytes() const { return {GetData(), static_cast<size_t>(GetSize())}; }

    StreamKind GetKind() const override { return StreamKind::Memory; }
    std::optional<ByteSpan> ContiguousBytes() const override
    {
        return IsOpen() ? std::optional<ByteSpan>(Bytes()) : std::nullopt;
    }
    StreamResult Read(void* buffer, uint32_t count) override;
    StreamResult Write(const void* buffer, uint32_t count) override;
    StreamResult WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count) override;
    StreamResult SetSize(int64_t size) override;
    StreamResult Trim() override;
    bool Close() override;
    Owned<CStream> Clone(StreamResult* result = nullptr) override;

private:
    struct Store;

    int64_t NextCapacity(int64_t needed) const;
    ResultCode Reallocate(int64_t capacity, MemKind kind);
    ResultCode Reserve(int64_t needed);

    int32_t m_growthMode = kGrowByHalf;
};
