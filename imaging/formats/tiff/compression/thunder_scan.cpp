#include "imaging/formats/tiff/compression/codec_makers.h"

namespace
{

// The top two bits of a code.
enum class CodeKind
{
    Run,
    TwoBitDeltas,
    ThreeBitDeltas,
    Raw,
};

constexpr uint32_t kDataBits = 6;
constexpr uint32_t kPixelBits = 4;
constexpr uint32_t kPixelMask = 0x0F;

class TiffThunderScanCodec final : public TiffCodec
{
public:
    using TiffCodec::TiffCodec;

    ResultCode InitDecoder() override { return Info().bitsPerPixel == kPixelBits ? kOk : kTiffUnsupportedCompression; }

    // Its codes or packets are those of one row.
    bool DecodesRowPieces() const override { return false; }

    ResultCode Decode(MutableByteSpan row, ByteSpan& input) override
    {
        for (; !input.empty() && m_position < Info().tileWidth; input = input.subspan(1))
            TakeCode(row, input.front());
        const ResultCode status = RowStatus(Info().tileWidth);
        if (status == kOk)
            m_lastPixel = 0;
        return status;
    }

    ResultCode BeginStrip() override
    {
        m_lastPixel = 0;
        return TiffCodec::BeginStrip();
    }

private:
    void TakeCode(MutableByteSpan row, uint8_t code)
    {
        const uint32_t data = code % (1u << kDataBits);
        switch (static_cast<CodeKind>(code >> kDataBits))
        {
        case CodeKind::Run:
            for (uint32_t i = 0; i < data; ++i)
                Put(row, m_lastPixel);
            break;
        case CodeKind::TwoBitDeltas:
            PutDeltas(row, data, 2);
            break;
        case CodeKind::ThreeBitDeltas:
            PutDeltas(row, data, 3);
            break;
        case CodeKind::Raw:
            Put(row, data);
            break;
        }
    }

    // The fields are two's complement numbers, whose most negative one stands for no pixel.
    void PutDeltas(MutableByteSpan row, uint32_t fields, uint32_t fieldBits)
    {
        const uint32_t signBit = 1u << (fieldBits - 1);
        for (uint32_t left = kDataBits; left != 0; left -= fieldBits)
        {
            const uint32_t field = (fields >> (left - fieldBits)) % (1u << fieldBits);
            if (field != signBit)
                Put(row, m_lastPixel + (field ^ signBit) - signBit);
        }
    }

    void Put(MutableByteSpan row, uint32_t pixel)
    {
        m_lastPixel = pixel & kPixelMask;
        if (m_position >= Info().tileWidth)
            return;
        uint8_t& byte = row[m_position / 2];
        byte = static_cast<uint8_t>(m_position % 2 == 0 ? m_lastPixel << kPixelBits : byte | m_lastPixel);
        ++m_position;
    }

    uint32_t m_lastPixel = 0;
};

} // namespace

Owned<TiffCodec> MakeTiffThunderScanCodec(const TiffDirectory& directory)
{
    return MakeOwned<TiffThunderScanCodec>(directory);
}
