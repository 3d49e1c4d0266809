/*
 * Keeps a copy of one bitmap, widens the area that drawing uses, and at the end writes the size,
 * colours and pixels of that area. Marks must come before WriteAndRelease, which leaves the record
 * without pixels.
 */
#include "driver/job/objects/surface_record.h"

#include "driver/job/file/job_format.h"
#include "driver/job/geometry.h"
#include "foundation/checked.h"
#include "foundation/rect.h"

namespace
{

constexpr uint32_t kBitsPerByte = 8;

void SwapFirstAndThirdBytes(MutableByteSpan pixels, uint32_t bytesPerPixel)
{
    // The length must be a multiple of the pixel size, which is 3 or 4 bytes.
    for (size_t at = 0; at < pixels.size(); at += bytesPerPixel)
        std::swap(pixels[at], pixels[at + 2]);
}

} // namespace

SurfaceRecord::SurfaceRecord(const CallerBitmap& bitmap)
    : m_key(bitmap.key), m_colours(bitmap.colours.begin(), bitmap.colours.end()), m_pixels(bitmap)
{
}

bool SurfaceRecord::Equals(const CallerBitmap& bitmap)
{
    // The cheap comparisons come first. Equal keys also mean equal data lengths, which the pixel
    // comparison requires.
    return m_key == bitmap.key && std::ranges::equal(m_colours, bitmap.colours) && m_pixels.Equals(bitmap.rows);
}

void SurfaceRecord::MarkUsed(const RECTL& area)
{
    // One rectangle encloses all the marks, so two distant marks also keep what lies between them.
    // The first mark is enclosed with itself.
    m_usedArea = Enclosing(Ordered(area), m_usedArea.value_or(Ordered(area)));
}

void SurfaceRecord::WriteAndRelease(JobOutput& output)
{
    const RECTL area = StoredArea();
    output.Put(m_key.width, m_key.height, area, m_key.format, m_key.topDown, static_cast<uint32_t>(m_colours.size()));
    // Each colour is a copy, so the stored table stays unchanged: 0x112233 is written as 0x332211.
    for (uint32_t colour : m_colours)
    {
        SwapFirstAndThirdBytes(MutableBytesOf(colour), sizeof(colour));
        output.Put(colour);
    }

    if (BitsPerPixel(m_key.format) != 0)
    {
        WriteRows(output, area);
    }
    else
    {
        constexpr uint32_t kNoRowLength = 0;
        ByteBuffer unused;
        output.Put(kNoRowLength, m_key.dataLength, m_pixels.Read(0, m_key.dataLength, unused));
    }
    m_pixels = {};
}

// A bitmap that nothing marked may still be used, through a reference that only the receiver understands.
RECTL SurfaceRecord::StoredArea() const
{
    const RECTL whole{0, 0, m_key.width, m_key.height};
    const uint32_t bitsPerPixel = BitsPerPixel(m_key.format);
    if (!m_usedArea || bitsPerPixel == 0)
        return whole;

    RECTL area = ClampedInto(*m_usedArea, whole);
    // A row can start only at a whole byte: with 1 bit per pixel a left edge of 13 moves to 8,
    // with 4 bits an edge of 5 moves to 4.
    if (bitsPerPixel < kBitsPerByte)
        area.left -= area.left % static_cast<LONG>(kBitsPerByte / bitsPerPixel);
    return area;
}

void SurfaceRecord::WriteRows(JobOutput& output, const RECTL& area)
{
    const uint32_t bitsPerPixel = BitsPerPixel(m_key.format);
    const auto bytesOf = [&](uint32_t pixels) { return static_cast<uint32_t>(PackedBytes(pixels, bitsPerPixel)); };
    const uint32_t rowLength = bytesOf(RectWidth(area));
    output.Put(rowLength, rowLength * RectHeight(area));
    if (rowLength == 0)
        return;

    ByteBuffer buffer;
    for (LONG y = area.top; y < area.bottom && !output.HasFailed(); ++y)
    {
        // Rows in the store have the bitmap's full width. At 24 bits and a width of 100, row 2
        // from pixel 10 starts at 2 * 300 + 30 = 630.
        ByteSpan row = m_pixels.Read(y * bytesOf(m_key.width) + bytesOf(area.left), rowLength, buffer);
        // The swap needs a writable copy, since a row in memory is a view of the store itself.
        if (row.empty() || (SwapsPixels() && !buffer.Assign(row)))
            return output.Fail();
        if (SwapsPixels())
        {
            SwapFirstAndThirdBytes(buffer.Span(), bitsPerPixel / kBitsPerByte);
            row = buffer.Span();
        }
        output.Put(row);
    }
}

bool SurfaceRecord::SwapsPixels() const
{
    // ColourEntries cuts longer tables to this count, so they qualify as well.
    return (m_key.format == BitmapClass::Bits24 || m_key.format == BitmapClass::Bits32) &&
           m_colours.size() == kMaxColourEntries;
}
