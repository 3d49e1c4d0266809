#include "imaging/formats/bmp/bmp_reader.h"

#include "imaging/formats/standard/results.h"
#include "imaging/pixels/rows.h"
#include "imaging/properties/resolution.h"

namespace
{

constexpr uint32_t kDefaultDpi = 72;

uint32_t DpiOrDefault(int32_t pixelsPerMetre)
{
    return pixelsPerMetre == 0 ? kDefaultDpi : DotsPerInch(pixelsPerMetre);
}

ImageType ImageTypeOf(uint32_t bitCount)
{
    switch (bitCount)
    {
    case 1:
        return ImageType::Indexed1;
    case 4:
        return ImageType::Indexed4;
    case 8:
        return ImageType::Indexed8;
    case 16:
        return ImageType::HighColour16;
    case 24:
        return ImageType::Rgb8;
    default:
        return ImageType::Rgba8;
    }
}

// Alpha is the last byte of a pixel. The rows are walked in bands of what one lock should cover, so that a page of
// millions of short rows costs its bytes and not a lock a row.
ResultCode MakeOpaque(CFrameBuffer& frame, uint32_t pixelBytes, CFrameBuffer::RowSpan span)
{
    const uint32_t width = frame.Width();
    const uint32_t columns = frame.PieceColumns(width);
    const uint32_t bandRows = columns < width ? 1 : std::max(frame.MaxRows(), 1u);
    MovingLock band(frame, LockFlags::ReadWrite, columns, bandRows);
    for (uint32_t top = span.top; top < span.bottom; top += bandRows)
    {
        const uint32_t rows = std::min(bandRows, span.bottom - top);
        for (uint32_t left = 0; left < width; left += columns)
        {
            const uint32_t count = std::min(columns, width - left);
            RETURN_IF_FAILED(band.MoveTo({static_cast<int32_t>(left), static_cast<int32_t>(top),
                                          static_cast<int32_t>(left + count), static_cast<int32_t>(top + rows)}));
            for (uint32_t y = 0; y < rows; ++y)
            {
                uint8_t* alpha = band.Row(y) + pixelBytes - 1;
                for (uint32_t x = 0; x < count; ++x, alpha += pixelBytes)
                    *alpha = kOpaque;
            }
            RETURN_IF_FAILED(band.Unlock());
        }
    }
    return kOk;
}

} // namespace

ProbeVerdict Bmp_Probe(CStream& stream)
{
    const BmpHeaderKind kind = Bmp_CheckHeader(stream).kind;
    if (kind == BmpHeaderKind::NotBmp)
        return ProbeVerdict::NoMatch;
    return kind == BmpHeaderKind::Unsupported ? ProbeVerdict::Possible : ProbeVerdict::Match;
}

ResultCode CBmpReader::Bmp_Open(CStream&, uint32_t& pageCount)
{
    pageCount = 1;
    return kBmpDone;
}

ResultCode CBmpReader::Bmp_GetPageInfo(uint32_t page, CStream& stream, PageInfo& info)
{
    if (page != 0)
        return kBmpInvalidPageNumber;
    m_fileStart = stream.GetPosition();
    m_header = Bmp_CheckHeader(stream);
    if (m_header.kind < BmpHeaderKind::Core)
        return kBmpCorrupted;
    if (m_header.Compression() == DibCompression::Jpeg || m_header.Compression() == DibCompression::Png)
        return kBmpUnsupported;

    info.header = {.biWidth = m_header.info.biWidth, .biXPelsPerMeter = 0, .biYPelsPerMeter = 0};
    info.header.biHeight = static_cast<int32_t>(Distance(0, m_header.info.biHeight));
    info.SetFormat(PixelFormatOfDib(m_header.info.biBitCount), m_header.TableEntries());
    RETURN_IF_FAILED(ReadPalette(stream, info.palette));
    if (!SetProperties(info.properties))
        return kBmpOutOfMemory;
    return stream.SeekTo(m_fileStart).Code();
}

// As far as the file goes.
ResultCode CBmpReader::ReadPalette(CStream& stream, Palette& palette) const
{
    RETURN_IF_FAILED(stream.SeekTo(std::min(m_fileStart + m_header.PaletteOffset(), stream.GetSize())));
    std::array<uint8_t, sizeof(Palette)> bytes;
    const uint32_t step = m_header.BytesPerEntry();
    const StreamResult read = stream.ReadSome(std::span(bytes).first(m_header.TableEntries() * step));
    RETURN_IF_FAILED(read);
    for (uint32_t i = 0; i < read.Low() / step; ++i)
        palette[i] = {bytes[i * step], bytes[i * step + 1], bytes[i * step + 2]};
    return kOk;
}

bool CBmpReader::SetProperties(PropList& properties) const
{
    const BitmapInfoHeader& header = m_header.info;
    const bool runs = m_header.Compression() == DibCompression::Rle4 || m_header.Compression() == DibCompression::Rle8;
    if (m_header.kind != BmpHeaderKind::Core &&
        !PropList_Set(properties, kPropCompression, runs ? kCompressionRunLength : kCompressionNone))
        return false;
    return PropList_SetAll(properties, {{kPropFormat, kFormatIdBmp},
                                        {kPropHeaderType, m_header.kind},
                                        {kPropImageType, ImageTypeOf(header.biBitCount)},
                                        {kPropBitsPerPixel, header.biBitCount},
                                        {kPropDpiX, DpiOrDefault(header.biXPelsPerMeter)},
                                        {kPropDpiY, DpiOrDefault(header.biYPelsPerMeter)}});
}

ResultCode CBmpReader::Bmp_ReadPage(uint32_t page, CStream& stream, PageInfo& info, PageOpList& ops,
                                    ProgressRecord& progress)
{
    if (page != 0)
        return kBmpInvalidPageNumber;
    const ResultCode result = ReadPixels(stream, info, progress);
    if (IsUserAbort(result))
        return kBmpAborted;

    // The header has been checked, so the decoder can only have lacked memory.
    if (result == kDibNotDecoded)
        return kBmpOutOfMemory;
    RETURN_IF_FAILED(result);
    // One row is the same either way up, and flipping it would cost a pass over a row of any width.
    const bool bottomUp = m_header.info.biHeight > 0 || info.Height() == 1;
    if (result == kFormatDamagedImage && HasAlpha(info.format))
    {
        // The decoder has made opaque only what it could read. A page in a file gives the rows that data did not
        // reach as opaque black without writing them, so that making the others opaque, and the flip after, cost
        // only the rows that data reached. Elsewhere every row is made opaque.
        CFrameBuffer& frame = *info.frame;
        const uint32_t pixelBytes = BytesPerPixel(info.format);
        const bool blankIsOpaque = frame.SetBlank({pixelBytes, kOpaque});
        const CFrameBuffer::RowSpan everyRow{0, frame.Height()};
        RETURN_IF_FAILED(MakeOpaque(frame, pixelBytes, blankIsOpaque ? frame.WrittenRows() : everyRow));
    }
    return bottomUp || ops.Append({PageOpCode::FlipRows}) ? result : kBmpOutOfMemory;
}

ResultCode CBmpReader::ReadPixels(CStream& stream, PageInfo& info, ProgressRecord& progress) const
{
    const uint32_t bitCount = m_header.info.biBitCount;
    DibLayout layout{bitCount, info.Width(), info.Height(), static_cast<int32_t>(DibStride(info.Width(), bitCount)),
                     m_header.Compression()};
    if (layout.compression == DibCompression::BitFields)
        RETURN_IF_FAILED(
            stream.ReadAt(&layout.masks.emplace(), sizeof(DibMasks), SeekOrigin::Begin, m_fileStart + kBmpMasksOffset));
    RETURN_IF_FAILED(stream.SeekTo(m_fileStart + m_header.PixelOffset()));

    const ScopedProgress report(progress, info.Bounds());
    const ResultCode decoded = DecodeDibPixels(layout, stream, *info.frame, progress);
    return decoded == kDibEndedEarly ? kFormatDamagedImage : decoded;
}
