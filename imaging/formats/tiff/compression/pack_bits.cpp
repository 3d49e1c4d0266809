#include "imaging/formats/tiff/compression/codec_makers.h"
#include "imaging/formats/tiff/compression/packet_decoder.h"

namespace
{

constexpr size_t kMaxPacket = 128;
constexpr uint8_t kNoOperation = 128;
constexpr size_t kRepeatBase = 257;

TiffPacket ParseHeader(uint8_t header)
{
    if (header > kNoOperation)
        return {.repeats = kRepeatBase - header};
    return {.literals = header == kNoOperation ? 0 : header + size_t{1}};
}

// The packet that starts `bytes`, the rest of a row.
TiffPacket FindPacket(ByteSpan bytes)
{
    const size_t limit = std::min(bytes.size(), kMaxPacket);
    size_t length = 1;
    while (length < limit && bytes[length] == bytes[0])
        ++length;
    if (length > 1)
        return {.repeats = length};
    while (length < limit && (length + 1 == bytes.size() || bytes[length] != bytes[length + 1]))
        ++length;
    return {.literals = length};
}

class TiffPackBitsCodec final : public TiffCodec
{
public:
    using TiffCodec::TiffCodec;

    ResultCode BeginStrip() override
    {
        m_packets = {};
        return TiffCodec::BeginStrip();
    }

    ResultCode Decode(MutableByteSpan row, ByteSpan& input) override { return DecodePiece(row, row.size(), input); }

    // Each row of the group is decoded as Decode does it, a packet going no further than its row's end.
    ResultCode DecodeRows(MutableByteSpan rows, size_t rowBytes, ByteSpan& input) override
    {
        while (m_position < rows.size() && !input.empty())
        {
            const size_t start = m_position - m_position % rowBytes;
            m_position =
                start + m_packets.Decode(rows.data() + start, 1, m_position - start, rowBytes, input, rowBytes);
        }
        return RowStatus(rows.size());
    }

    // Its packets are those of one row, and a packet that a piece cuts goes on in the next.
    ResultCode DecodePiece(MutableByteSpan piece, size_t rowLeft, ByteSpan& input) override
    {
        m_position = m_packets.Decode(piece.data(), 1, m_position, piece.size(), input, rowLeft);
        return RowStatus(piece.size());
    }

    ResultCode Encode(ByteSpan row, BufferedOutput& output) override
    {
        while (!row.empty())
        {
            const auto [repeats, literals] = FindPacket(row);
            output.Byte(static_cast<uint8_t>(repeats != 0 ? kRepeatBase - repeats : literals - 1));
            output.Bytes(row.first(repeats != 0 ? 1 : literals));
            row = row.subspan(repeats + literals);
        }
        return kOk;
    }

private:
    TiffPacketDecoder<ParseHeader> m_packets;
};

} // namespace

Owned<TiffCodec> MakeTiffPackBitsCodec(const TiffDirectory& directory)
{
    return MakeOwned<TiffPackBitsCodec>(directory);
}
