// A TIFF file as bytes: its stream, its header, and numbers in its byte order.
#pragma once

#include "foundation/checked.h"
#include "foundation/streams/stream.h"
#include "imaging/formats/tiff/results.h"

#include <optional>

struct TiffHeader
{
    static constexpr uint16_t kLittleEndian = 0x4949; // "II"
    static constexpr uint16_t kBigEndian = 0x4D4D;    // "MM"
    static constexpr uint16_t kMagic = 42;

    uint16_t byteOrder = kLittleEndian;
    uint16_t magic = kMagic;
    uint32_t firstIfd = 0;

    bool IsValid() const { return (byteOrder == kLittleEndian || byteOrder == kBigEndian) && magic == kMagic; }
};
static_assert(sizeof(TiffHeader) == 8);

struct TiffStorage
{
    CStream* stream = nullptr;
    TiffHeader header = {}; // in machine order; a file with a bad one is read as little-endian unless it says "MM"

    bool IsBigEndian() const { return header.byteOrder == TiffHeader::kBigEndian; }

    // From machine order to the file's, or back.
    template <std::integral T>
    T Ordered(T value) const
    {
        return IsBigEndian() ? ByteSwap(value) : value;
    }

    // As far as offsets reach.
    uint32_t Size() const { return ClampToUInt32(stream->GetSize()); }
    uint32_t BytesFrom(uint64_t offset) const { return offset < Size() ? Size() - static_cast<uint32_t>(offset) : 0; }

    // Answers kTiffPositionOutOfFile when the file ends too early, and the stream's code when that fails.
    ResultCode ReadBytes(uint64_t offset, MutableByteSpan bytes) const;

    // The `length` bytes themselves where the stream holds them in memory, which a read would only copy. Nothing for
    // other streams, for one that cannot be read, and where the file ends before the last of them.
    std::optional<ByteSpan> InPlace(uint64_t offset, uint32_t length) const;

    ResultCode WriteBytes(uint32_t offset, ByteSpan bytes) const;

    template <std::integral T>
    ResultCode ReadValue(uint64_t offset, T& value) const
    {
        RETURN_IF_FAILED(ReadBytes(offset, MutableBytesOf(value)));
        value = Ordered(value);
        return kOk;
    }
};

ResultCode TiffFile_ReadHeader(TiffStorage& file);
ResultCode TiffFile_WriteHeader(const TiffStorage& file);
