/*
 * Fills the page with the stored pixels, row by row. Tga_ReadPixels takes a row from the buffered
 * input directly or through one PacketDecoder, which keeps an unfinished packet for the next row.
 * If stored and page pixels differ in size, the row passes through a buffer and ConvertRow. A row
 * that comes up short ends in the damaged-image warning.
 */
#include "imaging/formats/standard/tga/tga_pixel_reader.h"

#include "imaging/formats/standard/plain_rows.h"

namespace
{

// A packet may go on into the next row.
class PacketDecoder
{
public:
    PacketDecoder(BufferedInput& input, uint32_t pixelSize) : m_input(input), m_pixelSize(pixelSize) {}

    // Answers the bytes delivered, which are fewer than asked for only at the end.
    size_t Read(MutableByteSpan row)
    {
        size_t filled = 0;
        while (filled < row.size() && (m_bytesLeft != 0 || StartPacket()))
        {
            // A run of 100 pixels of 3 bytes meets a row of 64: the piece is 192 bytes, and 108
            // stay in m_bytesLeft for the next row.
            const MutableByteSpan piece = row.subspan(filled, std::min(m_bytesLeft, row.size() - filled));
            const size_t delivered = m_isRun ? Repeat(piece) : m_input.Read(piece);
            filled += delivered;
            m_bytesLeft -= delivered;
            if (delivered < piece.size())
                break;
        }
        return filled;
    }

private:
    bool StartPacket()
    {
        const int32_t header = m_input.Byte();
        if (header == BufferedInput::kEnd)
            return false;
        m_isRun = (header & kTgaRunPacket) != 0;
        // Byte 0x83 with pixels of 3 bytes gives (3 + 1) * 3 = 12 bytes.
        m_bytesLeft = ((header & ~kTgaRunPacket) + 1) * m_pixelSize;
        // A run needs its whole pixel now, while the pixels of a raw packet are left for Read.
        return !m_isRun || m_input.Read({m_runPixel.data(), m_pixelSize}) == m_pixelSize;
    }

    size_t Repeat(MutableByteSpan piece) const
    {
        WithPixelSize(m_pixelSize, [&](auto size) {
            // The piece must consist of whole pixels, or the last copy would run past its end.
            for (size_t at = 0; at < piece.size(); at += size)
                std::memcpy(&piece[at], m_runPixel.data(), size);
        });
        return piece.size();
    }

    BufferedInput& m_input;
    const uint32_t m_pixelSize;
    size_t m_bytesLeft = 0;
    bool m_isRun = false;
    std::array<uint8_t, sizeof(RgbQuad)> m_runPixel{};
};

template <uint32_t StoredSize, uint32_t PageSize>
void ConvertRow(const uint8_t* stored, size_t pixels, uint8_t* row)
{
    for (; pixels != 0; --pixels, stored += StoredSize, row += PageSize)
    {
        const RgbQuad colour = StoredSize == sizeof(uint16_t) ? UnpackHighColour(LoadLe<uint16_t>(stored))
                                                              : LoadColour(stored, StoredSize);
        // The alpha byte comes last in RgbQuad, so a page pixel of 3 bytes simply leaves it out.
        std::memcpy(row, &colour, PageSize);
    }
}

// For pixels that the page does not hold as they are stored.
auto SelectConversion(uint32_t storedSize, PixelFormat format)
{
    // The layouts leave only 4 bytes to 3 here, which drops a meaningless alpha.
    if (storedSize != sizeof(uint16_t))
        return ConvertRow<4, 3>;
    return HasAlpha(format) ? ConvertRow<2, 4> : ConvertRow<2, 3>;
}

} // namespace

ResultCode Tga_ReadPixels(CStream& stream, const TgaHeader& header, PageInfo& info, RowProgress& progress)
{
    const uint32_t storedSize = header.PixelSize();
    const bool converts = storedSize != BytesPerPixel(info.format);
    ByteBuffer buffer;
    RETURN_IF_FAILED(OutOfMemoryUnless(!converts || buffer.Resize(info.Width() * storedSize)));

    BufferedInput input(stream);
    PacketDecoder packets(input, storedSize);
    return ReadRows(info, input, kFormatDamagedImage, progress, [&](MutableByteSpan row) {
        const MutableByteSpan stored = converts ? buffer.Span() : row;
        const size_t filled = header.IsRunLength() ? packets.Read(stored) : input.Read(stored);
        // Only whole pixels are converted: 7 bytes of 4-byte pixels give one.
        if (converts)
            SelectConversion(storedSize, info.format)(stored.data(), filled / storedSize, row.data());
        return filled == stored.size();
    });
}
