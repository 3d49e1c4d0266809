#include "tools/imgtool/pam_writer.h"

#include "foundation/bytes.h"
#include "foundation/checked.h"
#include "foundation/streams/file_stream.h"
#include "imaging/pixels/channels.h"
#include "imaging/pixels/row_converters.h"
#include "imaging/pixels/rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace
{

constexpr uint32_t kPamPixelBytes = BytesPerPixel(PixelFormat::Bgra32);
constexpr uint32_t kBitsPerByte = 8;
constexpr uint32_t kByteValues = 256;

// Rows are gathered into writes of this size.
constexpr size_t kWriteBytes = 1 << 20;

// The PAM pixels that each value of a byte of the page stands for, where a pixel takes a byte or less: the page's own
// converter and the file's channel order applied once to every value. A row then costs a look-up a byte, however
// short it is, and comes out as the converter would make it.
class ByteExpansion
{
public:
    ByteExpansion(PixelFormat format, const Palette& palette)
    {
        const uint32_t pixelsPerByte = kBitsPerByte / BitsPerPixel(format);
        const RowConverter convert = SelectRowConverter(PixelFormat::Bgra32, format);
        for (uint32_t value = 0; value < kByteValues; ++value)
        {
            const auto byte = static_cast<uint8_t>(value);
            convert(m_pixels[value].data(), &byte, pixelsPerByte, 0, &palette);
            ReorderChannels(m_pixels[value].data(), pixelsPerByte, kPamPixelBytes, PageOpCode::SwapBlueRed);
        }
    }

    // The bytes that a byte of the page becomes in the file where a pixel takes `kBits` bits.
    template <uint32_t kBits>
    static constexpr size_t kBytesPerByte = size_t{kBitsPerByte / kBits} * kPamPixelBytes;

    // Writes the PAM pixels of a row of `columns` pixels of `kBits` bits at `to`, and answers where they end. The
    // pixels that a row's last byte holds beyond its end are written as well, for the next row to overwrite: a copy
    // of the same few bytes for every byte costs less than one of a varying size, so `to` needs room for them.
    template <uint32_t kBits>
    uint8_t* Expand(const uint8_t* row, uint32_t columns, uint8_t* to) const
    {
        constexpr uint32_t kPixelsPerByte = kBitsPerByte / kBits;
        const uint32_t bytes = DivideRoundingUp(columns, kPixelsPerByte);
        for (uint32_t at = 0; at < bytes; ++at, to += kBytesPerByte<kBits>)
            std::memcpy(to, m_pixels[row[at]].data(), kBytesPerByte<kBits>);
        return to - size_t{bytes * kPixelsPerByte - columns} * kPamPixelBytes;
    }

private:
    std::array<std::array<uint8_t, kBitsPerByte * kPamPixelBytes>, kByteValues> m_pixels;
};

// The PAM rows of a page, gathered a write at a time, so that a band of rows of a pixel or a few costs a few calls,
// not a few a row: rows of a byte a pixel or less are looked up a byte at a time, and wider pixels are gathered as
// they are and converted, and their channels put in the file's order, once a write.
class PamRows
{
public:
    explicit PamRows(const PageInfo& page)
        : m_page(page), m_pixelBits(BitsPerPixel(page.format)),
          m_convert(SelectRowConverter(PixelFormat::Bgra32, page.format)),
          m_pam(kWriteBytes + ByteExpansion::kBytesPerByte<1>)
    {
        if (m_pixelBits <= kBitsPerByte)
            m_expansion.emplace(page.format, page.palette);
        else
            m_gathered.resize(Capacity() * (m_pixelBits / kBitsPerByte));
    }

    static constexpr uint32_t Capacity() { return kWriteBytes / kPamPixelBytes; }

    // How many rows of `columns` pixels there is room for; none only when some are held.
    uint32_t Room(uint32_t columns) const { return (Capacity() - m_pixels) / columns; }

    // Takes `rows` rows of `columns` pixels from row `first` of the band.
    void Add(const FrameBufLock& band, uint32_t first, uint32_t rows, uint32_t columns)
    {
        const uint32_t last = first + rows;
        if (m_pixelBits == 1)
            ExpandRows<1>(band, first, last, columns);
        else if (m_expansion)
            ExpandRows<kBitsPerByte>(band, first, last, columns);
        else
            GatherRows(band, first, last, columns);
        m_pixels += rows * columns;
    }

    ResultCode WriteTo(CStream& file)
    {
        if (m_pixels == 0)
            return kOk;
        if (!m_expansion)
        {
            m_convert(m_pam.data(), m_gathered.data(), m_pixels, 0, &m_page.palette);
            ReorderChannels(m_pam.data(), m_pixels, kPamPixelBytes, PageOpCode::SwapBlueRed);
        }
        const size_t bytes = size_t{m_pixels} * kPamPixelBytes;
        m_pixels = 0;
        return PassUp(file.WriteBytes(ByteSpan(m_pam.data(), bytes)));
    }

private:
    // Rows of a pixel or a few are copied a pixel at a time, since a call a row to copy them costs more than the copy.
    void GatherRows(const FrameBufLock& band, uint32_t first, uint32_t last, uint32_t columns)
    {
        constexpr size_t kShortRowBytes = 64;
        const uint32_t pixelBytes = m_pixelBits / kBitsPerByte;
        const size_t rowBytes = size_t{columns} * pixelBytes;
        uint8_t* to = m_gathered.data() + size_t{m_pixels} * pixelBytes;
        WithPixelSize(pixelBytes, [&](auto size) {
            for (uint32_t y = first; y < last; ++y, to += rowBytes)
            {
                const uint8_t* row = band.Row(y);
                if (rowBytes >= kShortRowBytes)
                    std::memcpy(to, row, rowBytes);
                else
                {
                    for (size_t at = 0; at < rowBytes; at += size)
                        std::memcpy(to + at, row + at, size);
                }
            }
        });
    }

    template <uint32_t kBits>
    void ExpandRows(const FrameBufLock& band, uint32_t first, uint32_t last, uint32_t columns)
    {
        uint8_t* to = m_pam.data() + size_t{m_pixels} * kPamPixelBytes;
        for (uint32_t y = first; y < last; ++y)
            to = m_expansion->Expand<kBits>(band.Row(y), columns, to);
    }

    const PageInfo& m_page;
    const uint32_t m_pixelBits;
    const RowConverter m_convert;
    std::optional<ByteExpansion> m_expansion;
    std::vector<uint8_t> m_gathered; // the page's own pixels, where they take more than a byte
    std::vector<uint8_t> m_pam;
    uint32_t m_pixels = 0; // held in `m_pam`, or in `m_gathered` where pixels are gathered
};

} // namespace

ResultCode WritePam(const PageInfo& page, const std::wstring& path)
{
    CFileStream file;
    RETURN_IF_FAILED(file.Open(path.c_str(), FileDisposition::CreateAlways, StreamAccess::Write));
    const std::string header = "P7\nWIDTH " + std::to_string(page.Width()) + "\nHEIGHT " +
                               std::to_string(page.Height()) + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    RETURN_IF_FAILED(file.WriteBytes(AsBytes(header)));

    // A band of the page's window at a time, locked in place where the window holds it, since a lock a row, or a copy
    // a row into a lock, costs more than the row in a picture of millions. A row wider than the window, or than a
    // write, goes a piece of columns at a time, one row to a band, so that the pieces follow each other in the file.
    const uint32_t pieceColumns = std::clamp(page.frame->MaxColumns(1), 1U, PamRows::Capacity());
    const uint32_t bandRows = pieceColumns < page.Width() ? 1 : std::max(page.frame->MaxRows(), 1U);
    ScopedFrameLock band;
    PamRows pam(page);
    for (uint32_t top = 0, rows = 0; top < page.Height(); top += rows)
    {
        rows = std::min(bandRows, page.Height() - top);
        const auto first = static_cast<int32_t>(top);
        for (uint32_t left = 0, columns = 0; left < page.Width(); left += columns)
        {
            columns = std::min(pieceColumns, page.Width() - left);
            const auto start = static_cast<int32_t>(left);
            RETURN_IF_FAILED(band.LockRect(
                *page.frame, {start, first, start + static_cast<int32_t>(columns), first + static_cast<int32_t>(rows)},
                LockFlags::Read));
            for (uint32_t y = 0, taken = 0; y < rows; y += taken)
            {
                taken = std::min(rows - y, pam.Room(columns));
                if (taken == 0)
                    RETURN_IF_FAILED(pam.WriteTo(file));
                else
                    pam.Add(band, y, taken, columns);
            }
        }
    }
    return pam.WriteTo(file);
}
