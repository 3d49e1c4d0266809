/*
 * Turns one bitmap of an icon, with its mask, into Bgra32 pixels. Open checks the header, loads
 * the palette and notes where the pixel data starts; Decode relies on all three, so it must follow
 * a successful Open. Decode writes the colours first, then repairs the alpha of 32-bit images, and
 * applies the mask last, because the repair could make masked pixels opaque again. Bitmap and mask
 * both store the bottom row first.
 */
#include "imaging/formats/standard/ico/ico_image.h"

#include "imaging/dib/dib_decoder.h"
#include "imaging/formats/standard/plain_rows.h"

namespace
{

constexpr uint32_t kLargestHeaderSize = 124; // BITMAPV5HEADER
constexpr uint32_t kPixelSize = BytesPerPixel(PixelFormat::Bgra32);

uint8_t& AlphaAt(uint8_t* row, size_t x)
{
    return row[x * kPixelSize + offsetof(RgbQuad, reserved)];
}

// Calls `visit` with the alpha of every pixel in the area.
template <typename Visit>
ResultCode ForEachAlpha(PageInfo& info, const Rect& area, LockFlags flags, Visit visit)
{
    ProgressRecord silent;
    return ForEachRow(*info.frame, area, flags, silent, OnCancel::GoOn, [&](const RowPiece& piece) {
        for (uint32_t x = 0; x < piece.count; ++x)
            visit(AlphaAt(piece.data, x));
    });
}

// Icons from before the alpha channel leave the fourth byte 0, and rely on the mask.
ResultCode MakeOpaqueIfInvisible(PageInfo& info, const Rect& area)
{
    bool visible = false;
    // A single nonzero alpha in the area shows that the channel is in use, and then nothing is
    // written.
    RETURN_IF_FAILED(ForEachAlpha(info, area, LockFlags::Read, [&](uint8_t alpha) { visible |= alpha != 0; }));
    return visible ? kOk : ForEachAlpha(info, area, LockFlags::ReadWrite, [](uint8_t& alpha) { alpha = kOpaque; });
}

ResultCode ApplyMask(CStream& stream, int64_t position, int64_t stride, PageInfo& info, const Rect& area,
                     RowProgress& progress)
{
    BufferedInput input(stream);
    ByteBuffer mask;
    RETURN_IF_FAILED(OutOfMemoryUnless(mask.Resize(PackedBytes(RectWidth(area), 1))));
    for (uint32_t y = RectHeight(area); y-- > 0; position += stride)
    {
        // A mask that ends early is no error by itself: the rows not reached keep their alpha, and
        // the input's status decides the result.
        if (!input.SeekTo(position) || input.Read(mask.Span()) != mask.Count())
            break;
        RETURN_IF_FAILED(VisitRow(info, y, LockFlags::ReadWrite, [&](MutableByteSpan row) {
            for (uint32_t x = 0; x < RectWidth(area); ++x)
            {
                // A clear bit leaves the alpha alone, so partial transparency of a 32-bit image
                // survives.
                if (BitAt(mask.Data(), x))
                    AlphaAt(row.data(), x) = 0;
            }
            return kOk;
        }));
        RETURN_IF_FAILED(progress.Step());
    }
    return input.Status();
}

ResultCode InOwnFacility(ResultCode dibResult)
{
    return dibResult == kImgAborted ? kFormatAborted : dibResult == kDibNotDecoded ? kFormatOutOfMemory : dibResult;
}

} // namespace

ResultCode IcoImage::Open(CStream& stream, int64_t position)
{
    if (Failed(stream.SeekTo(position)))
        return kFormatCorruptFile;
    RETURN_IF_FAILED(stream.ReadBytes(MutableBytesOf(m_header)));
    // A height of 2 is one row each of bitmap and mask. A PNG signature read as biSize gives
    // 0x474E5089, far above the limit. The stride is bounded because Decode hands it on as an
    // int32_t.
    if (m_header.biSize < sizeof(m_header) || m_header.biSize > kLargestHeaderSize || Type() == ImageType::None ||
        m_header.biWidth < 1 || m_header.biHeight < 2 || DibStride(m_header.biWidth, BitCount()) > INT32_MAX)
        return kFormatCorruptFile;

    // With 4 bits, a biClrUsed of 0 gives 16 colours and one of 10 gives 10. Type has already
    // ruled out odd bit counts, so the shift yields at most 256.
    const uint32_t colours = BitCount() > 8 ? 0 : m_header.biClrUsed != 0 ? m_header.biClrUsed : 1u << BitCount();
    if (colours > kPaletteSize || Failed(stream.SeekTo(position + m_header.biSize)) ||
        Failed(stream.ReadBytes(MutableBytesOf(m_palette).first(colours * sizeof(RgbQuad)))))
        return kFormatCorruptFile;
    m_dataPosition = stream.GetPosition();
    return kOk;
}

ImageType IcoImage::Type() const
{
    constexpr std::pair<uint32_t, ImageType> kTypes[] = {
        {1, ImageType::Indexed1},      {4, ImageType::Indexed4}, {8, ImageType::Indexed8},
        {16, ImageType::HighColour16}, {24, ImageType::Rgb8},    {32, ImageType::Rgba8},
    };
    const auto* found = std::ranges::find(kTypes, BitCount(), &std::pair<uint32_t, ImageType>::first);
    return found == std::end(kTypes) ? ImageType::None : found->second;
}

ResultCode IcoImage::Decode(CStream& stream, PageInfo& info, ProgressRecord& record) const
{
    const uint32_t width = m_header.biWidth;
    const uint32_t rows = m_header.biHeight / 2;
    const Rect area = CommonPart(RectOfSize(width, rows), info.Bounds());
    const uint32_t droppedRows = rows - RectHeight(area); // these come first in the file
    const auto stride = static_cast<int64_t>(DibStride(width, BitCount()));
    const auto maskStride = static_cast<int64_t>(DibStride(width, 1));

    RowProgress progress(record, RectHeight(area) * 2, 1);
    const int64_t firstRow = m_dataPosition + droppedRows * stride;
    // Data that ends before the first row wanted leaves the page untouched and still counts as
    // success.
    if (firstRow >= stream.GetSize())
        return kOk;
    RETURN_IF_FAILED(stream.SeekTo(firstRow));
    const DibLayout layout{.bitCount = BitCount(),
                           .width = width,
                           .rows = RectHeight(area),
                           .stride = static_cast<int32_t>(stride),
                           .expandWithAlpha = kOpaque,
                           .palette = &m_palette};
    RETURN_IF_FAILED(InOwnFacility(DecodeDibPixels(layout, stream, *info.frame, record)));
    if (Type() == ImageType::Rgba8)
        RETURN_IF_FAILED(MakeOpaqueIfInvisible(info, area));
    // For a 32-bit bitmap of 32 by 32 and a page 24 high, 8 rows are dropped: pixels are read from
    // 8 * 128 = 1024 bytes into the data, the mask from 32 * 128 + 8 * 4 = 4128.
    const int64_t firstMaskRow = m_dataPosition + rows * stride + droppedRows * maskStride;
    return ApplyMask(stream, firstMaskRow, maskStride, info, area, progress);
}
