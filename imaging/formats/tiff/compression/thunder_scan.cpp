/*
 * Unpacks rows of 4-bit pixels from one-byte codes, each of which gives a run of the last pixel, a
 * few differences from it, or one pixel outright. Decode and DecodePiece share one path: TakeCode
 * splits a code, and Put stores its pixels in the current piece or holds them for the next. The
 * last pixel, the position and the held pixels carry over between calls. StartRow clears them when
 * a strip begins and after each finished row.
 */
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

    ResultCode Decode(MutableByteSpan row, ByteSpan& input) override { return DecodePiece(row, row.size(), input); }

    // Its codes start again with each row.
    bool DecodesRowGroups() const override { return false; }

    // A code may give pixels beyond the end of a piece, and the next piece starts with them.
    ResultCode DecodePiece(MutableByteSpan piece, size_t, ByteSpan& input) override
    {
        const uint32_t width = Info().tileWidth;
        m_piece = piece;
        // Two pixels go to a byte, but a row of odd width leaves half of its last byte unused:
        // with 5 columns, a piece of 3 bytes ends at pixel 5, not 6.
        m_pieceEnd =
            m_pieceStart + static_cast<uint32_t>(std::min<uint64_t>(uint64_t{piece.size()} * 2, width - m_pieceStart));
        // Held pixels precede those of any new code. Afterwards either the piece is full or
        // nothing is held, so a code's run of at most 63 pixels fits into m_waitingPixels.
        TakeWaiting();
        for (; !input.empty() && m_position < m_pieceEnd; input = input.subspan(1))
            TakeCode(input.front());
        // m_pieceStart is unchanged here, so the next call must pass the same piece, and goes on
        // at m_position.
        if (m_position < m_pieceEnd)
            return kTiffNeedInput;
        if (m_pieceEnd < width)
        {
            m_pieceStart = m_pieceEnd;
            return kOk;
        }
        StartRow();
        return kOk;
    }

    ResultCode BeginStrip() override
    {
        StartRow();
        return kOk;
    }

private:
    void TakeCode(uint8_t code)
    {
        const uint32_t data = code % (1u << kDataBits);
        switch (static_cast<CodeKind>(code >> kDataBits))
        {
        case CodeKind::Run:
            for (uint32_t i = 0; i < data; ++i)
                Put(m_lastPixel);
            break;
        case CodeKind::TwoBitDeltas:
            PutDeltas(data, 2);
            break;
        case CodeKind::ThreeBitDeltas:
            PutDeltas(data, 3);
            break;
        case CodeKind::Raw:
            Put(data);
            break;
        }
    }

    // The fields are two's complement numbers, whose most negative one stands for no pixel.
    void PutDeltas(uint32_t fields, uint32_t fieldBits)
    {
        const uint32_t signBit = 1u << (fieldBits - 1);
        for (uint32_t left = kDataBits; left != 0; left -= fieldBits)
        {
            // Fields are taken from the top down. The XOR and the subtraction extend the sign: of
            // three bits, 7 gives (7 ^ 4) - 4 = -1.
            const uint32_t field = (fields >> (left - fieldBits)) % (1u << fieldBits);
            if (field != signBit)
                Put(m_lastPixel + (field ^ signBit) - signBit);
        }
    }

    void StartRow()
    {
        m_lastPixel = 0;
        m_position = 0;
        m_pieceStart = 0;
        m_waiting = 0;
    }

    void Put(uint32_t pixel)
    {
        // The mask lets differences wrap around, so that 0 less 1 gives 15.
        m_lastPixel = pixel & kPixelMask;
        if (m_position + m_waiting >= Info().tileWidth)
            return;
        if (m_position < m_pieceEnd && m_waiting == 0)
            Store(static_cast<uint8_t>(m_lastPixel));
        else
            m_waitingPixels[m_waiting++] = static_cast<uint8_t>(m_lastPixel);
    }

    void Store(uint8_t pixel)
    {
        uint8_t& byte = m_piece[(m_position - m_pieceStart) / 2];
        // The first pixel of a byte overwrites it whole, so the row needs no clearing beforehand.
        // Pieces start at even pixels, so the parity of m_position holds in each of them.
        byte = static_cast<uint8_t>(m_position % 2 == 0 ? pixel << kPixelBits : byte | pixel);
        ++m_position;
    }

    void TakeWaiting()
    {
        const auto taken = static_cast<uint32_t>(std::min<size_t>(m_waiting, m_pieceEnd - m_position));
        for (uint32_t i = 0; i < taken; ++i)
            Store(m_waitingPixels[i]);
        std::copy(m_waitingPixels.begin() + taken, m_waitingPixels.begin() + m_waiting, m_waitingPixels.begin());
        m_waiting -= taken;
    }

    uint32_t m_lastPixel = 0;
    MutableByteSpan m_piece;
    uint32_t m_pieceStart = 0; // the row's pixels before the piece
    uint32_t m_pieceEnd = 0;
    // Those that a code gave beyond the piece: at most a run's.
    std::array<uint8_t, 1u << kDataBits> m_waitingPixels{};
    uint32_t m_waiting = 0;
};

} // namespace

Owned<TiffCodec> MakeTiffThunderScanCodec(const TiffDirectory& directory)
{
    return MakeOwned<TiffThunderScanCodec>(directory);
}
