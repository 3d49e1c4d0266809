#include "imaging/formats/tiff/compression/codec_makers.h"
#include "imaging/formats/tiff/compression/packet_decoder.h"

namespace
{

TiffPacket ParseHeader(uint8_t header)
{
    constexpr uint8_t kFirstRun = 128;
    constexpr size_t kShortestRun = 2;
    return header >= kFirstRun ? TiffPacket{.repeats = header - kFirstRun + kShortestRun}
                               : TiffPacket{.literals = header};
}

// Each row is stored as byte planes, the most significant first, and is delivered as little-endian pixels. The 24-bit
// form alone is not compressed.
class TiffSgiLogCodec final : public TiffCodec
{
public:
    using TiffCodec::TiffCodec;

    ResultCode InitDecoder() override
    {
        const bool luminance = Info().photometric == TiffPhotometric::LogL && Info().samplesPerPixel == 1;
        const bool colour = Info().photometric == TiffPhotometric::LogLuv && Info().samplesPerPixel == 3;
        m_raw = colour && Info().compression == TiffCompression::SgiLog24;
        return luminance || colour ? kOk : kTiffUnsupportedCompression;
    }

    ResultCode BeginStrip() override
    {
        m_packets = {};
        m_plane = 0;
        return TiffCodec::BeginStrip();
    }

    // No byte of a pixel is complete before the planes of the whole row have come. The 24-bit form is stored rows.
    bool DecodesRowPieces() const override { return m_raw; }
    bool DecodesRowGroups() const override { return m_raw; }

    ResultCode Decode(MutableByteSpan row, ByteSpan& input) override
    {
        if (m_raw)
            return TiffCodec::Decode(row, input);
        const size_t pixels = Info().tileWidth;
        const size_t planes = row.size() / pixels;
        for (; m_plane < planes; ++m_plane)
        {
            m_position = m_packets.Decode(&row[planes - 1 - m_plane], planes, m_position, pixels, input, pixels);
            if (RowStatus(pixels) == kTiffNeedInput)
                return kTiffNeedInput;
        }
        m_plane = 0;
        return kOk;
    }

private:
    bool m_raw = false;
    size_t m_plane = 0;
    TiffPacketDecoder<ParseHeader> m_packets;
};

} // namespace

Owned<TiffCodec> MakeTiffSgiLogCodec(const TiffDirectory& directory)
{
    return MakeOwned<TiffSgiLogCodec>(directory);
}
