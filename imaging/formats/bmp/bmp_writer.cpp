/*
 * Writes a page as a bitmap file in two calls. Preparation chooses an encoding from the page's
 * properties and sets the page format, and where it is fixed the palette, that the pixels must
 * have; writing derives the same encoding again and finds the packer for it, so the properties
 * must not change between the calls. Pixels are written before the headers, because the size of
 * run-length data is known only after its last row. Plain rows are pulled from the row source,
 * while run-length rows are read from the page's frame.
 */
#include "imaging/formats/bmp/bmp_writer.h"

#include "foundation/checked.h"
#include "imaging/formats/bmp/bmp_header.h"
#include "imaging/formats/bmp/bmp_row_coding.h"
#include "imaging/pixels/rows.h"
#include "imaging/properties/resolution.h"
#include "imaging/registry/module_support.h"

namespace
{

// Red, green and blue, matching the bits that the packer with six green bits fills.
constexpr DibMasks kMasks565{0xF800, 0x07E0, 0x001F};
constexpr uint32_t kSixteenColours = 16;
constexpr uint32_t kBlockBytes = 1 << 20;
constexpr uint8_t kEndOfBitmap[] = {0, ToUnderlying(RleEscape::EndOfBitmap)};

// How an image type is stored.
struct Encoding
{
    ImageType type;
    uint16_t bitCount;
    DibCompression compression = DibCompression::None;
    DibCompression runLength = DibCompression::None; // what it has instead when runs are asked for

    // The first test is needed because a type without a run-length form has None in both fields.
    bool HasRuns() const { return runLength != DibCompression::None && compression == runLength; }
    uint32_t PaletteEntries() const { return bitCount <= 8 ? 1u << bitCount : 0; }
};

// HighColour16 must carry masks, since a 16-bit bitmap without them is read as five bits for each
// channel.
constexpr Encoding kEncodings[] = {
    {ImageType::BlackWhite, 1},
    {ImageType::Indexed1, 1},
    {ImageType::Indexed4, 4, DibCompression::None, DibCompression::Rle4},
    {ImageType::Indexed8, 8, DibCompression::None, DibCompression::Rle8},
    {ImageType::HighColour15, 16},
    {ImageType::HighColour16, 16, DibCompression::BitFields},
    {ImageType::Rgb8, 24},
    {ImageType::Rgba8, 32},
};

ResultCode ChooseEncoding(const PropList& properties, Encoding& encoding)
{
    const Encoding* found = std::ranges::find(kEncodings, PropList_GetImageType(properties), &Encoding::type);
    if (found == std::end(kEncodings))
        return kBmpBadImageType;
    // A copy, as the compression may be replaced below.
    encoding = *found;

    const uint32_t asked = PropList_GetInt(properties, kPropCompression).value_or(kCompressionNone);
    // A type without a run-length form ignores the request and keeps its own compression, so
    // HighColour16 stays with its masks.
    if (encoding.runLength == DibCompression::None || asked == kCompressionNone)
        return kOk;
    encoding.compression = encoding.runLength;
    // Only types with a run-length form get here, so an unknown scheme is an error for Indexed8
    // but passes for Rgb8.
    return asked == kCompressionRunLength ? kOk : kBmpBadCompression;
}

// True when the palette is settled too.
bool DescribeTarget(PageInfo& page, const Encoding& encoding)
{
    const bool gray = PropList_IsSet(page.properties, kPropGray);
    // From 8 bits up, gray pages are delivered as gray and the packers widen them where needed.
    // Alpha is kept only for Rgba8.
    if (gray && encoding.bitCount >= 8)
    {
        const bool alpha = encoding.type == ImageType::Rgba8 && PropList_IsSet(page.properties, kPropAlpha);
        page.SetFormat(alpha ? PixelFormat::GrayAlpha : PixelFormat::Gray);
        return false;
    }

    const uint32_t colours = encoding.PaletteEntries();
    page.SetFormat(PixelFormatOfDib(encoding.bitCount), colours);
    // Only black and white, and gray in 16 colours, have a palette that is known beforehand.
    if (encoding.type != ImageType::BlackWhite && !(gray && colours == kSixteenColours))
        return false;
    // An even ramp from black to white: 16 colours lie 17 apart (0, 17, ... 255), and two give 0
    // and 255.
    for (uint32_t i = 0; i < colours; ++i)
        page.palette[i] = GrayEntry(static_cast<uint8_t>(i * UINT8_MAX / (colours - 1)));
    return true;
}

// Lives for one page and keeps references to the stream and the page, which must outlast it.
// m_stored is sized from m_stride, so m_stride has to be declared first.
class CBmpWriter
{
public:
    CBmpWriter(CStream& stream, const PageInfo& page, const Encoding& encoding, BmpRowPacker pack)
        : m_stream(stream), m_page(page), m_encoding(encoding), m_pack(pack),
          m_stride(DibStride(page.Width(), encoding.bitCount)), m_stored(m_stride)
    {
    }

    ResultCode Write(RowSource rows, ProgressRecord& record)
    {
        if (!m_stored)
            return kBmpOutOfMemory;
        // WriteHeaders later fills the space before this offset, and must put the same tables
        // there.
        const int64_t pixelOffset = kBmpMasksOffset + Tables().size();
        // The size for uncompressed rows is set first, since WriteRows begins near the end of the
        // file. WriteRuns corrects it afterwards.
        RETURN_IF_FAILED(m_stream.SetSize(pixelOffset + m_stride * m_page.Height()));

        ScopedProgress progress(record, m_page.Bounds());
        const ResultCode result =
            m_encoding.HasRuns() ? WriteRuns(pixelOffset, progress) : WriteRows(rows, pixelOffset, progress);
        // After a failure or an abort the headers are not written.
        RETURN_IF_FAILED(IsUserAbort(result) ? kBmpAborted : result);
        return WriteHeaders(static_cast<uint32_t>(pixelOffset));
    }

private:
    // What lies between the headers and the pixels.
    ByteSpan Tables() const
    {
        // The masks stand where a palette would. Types with neither get an empty span from the
        // line below.
        if (m_encoding.compression == DibCompression::BitFields)
            return BytesOf(kMasks565);
        return BytesOf(m_page.palette).first(m_encoding.PaletteEntries() * sizeof(RgbQuad));
    }

    ResultCode WriteHeaders(uint32_t pixelOffset)
    {
        // Read after the pixels are written, when the size is final. A size beyond 32 bits is
        // stored as 0, and then biSizeImage is 0 too.
        const uint32_t fileSize = CheckedCast<uint32_t>(m_stream.GetSize()).value_or(0);
        const Resolution dpi = ResolutionParam(m_page.properties).value_or(Resolution{});
        const BmpFileHeader file{.bfSize = fileSize, .bfOffBits = pixelOffset};
        const BitmapInfoHeader info{
            .biWidth = m_page.header.biWidth,
            .biHeight = m_page.header.biHeight,
            .biBitCount = m_encoding.bitCount,
            .biCompression = ToUnderlying(m_encoding.compression),
            .biSizeImage = m_encoding.HasRuns() && fileSize != 0 ? fileSize - pixelOffset : 0,
            .biXPelsPerMeter = CheckedCast<int32_t>(PixelsPerMetre(dpi.x)).value_or(0),
            .biYPelsPerMeter = CheckedCast<int32_t>(PixelsPerMetre(dpi.y)).value_or(0),
            .biClrUsed = m_encoding.PaletteEntries(),
        };
        RETURN_IF_FAILED(m_stream.SeekTo(0));
        for (const ByteSpan part : {BytesOf(file), BytesOf(info), Tables()})
            RETURN_IF_FAILED(m_stream.WriteBytes(part));
        return kOk;
    }

    // The rows come top first, and lie in the file bottom first. They are gathered into blocks, so that a tall
    // picture is not written a row at a time.
    ResultCode WriteRows(RowSource rows, int64_t pixelOffset, ScopedProgress& progress)
    {
        const CMemBlock row(PackedBytes(m_page.Width(), BitsPerPixel(m_page.format)));
        // A block has at least one row and at most the whole page. With 3000 bytes a row, 1048576
        // / 3000 gives 349 rows. The page must not be empty, as the division and the clamp rely on
        // it.
        const auto blockRows = static_cast<uint32_t>(std::clamp<int64_t>(kBlockBytes / m_stride, 1, m_page.Height()));
        const CMemBlock block(blockRows * m_stride);
        if (!row || !block)
            return kBmpOutOfMemory;
        for (uint32_t end = m_page.Height(); end > 0;)
        {
            // Ten rows in blocks of four give the places 6 to 9, then 2 to 5, then 0 and 1. The
            // minimum keeps the last start from wrapping below 0.
            const uint32_t start = end - std::min(blockRows, end);
            for (uint32_t place = end; place-- > start;)
            {
                RETURN_IF_FAILED(rows(row.Data()));
                m_pack(block.Data() + (place - start) * m_stride, row.Data(), m_page.Width());
                RETURN_IF_FAILED(progress.StepOrAbort());
            }
            RETURN_IF_FAILED(m_stream.SeekTo(pixelOffset + start * m_stride));
            RETURN_IF_FAILED(m_stream.Write(block.Data(), static_cast<uint32_t>((end - start) * m_stride)));
            end = start;
        }
        return kOk;
    }

    // Encoded rows differ in length, so they cannot be put in place by seeking as WriteRows does.
    // They must be made in file order, bottom row first, which the row source cannot deliver.
    ResultCode WriteRuns(int64_t pixelOffset, ScopedProgress& progress)
    {
        if (!m_page.frame)
            return kBmpInvalidArgument;
        RETURN_IF_FAILED(m_stream.SeekTo(pixelOffset));
        // A view of m_stored without its padding; each call of the packer renews what it shows.
        const ByteSpan packed(m_stored.Data(), static_cast<size_t>(PackedBytes(m_page.Width(), m_encoding.bitCount)));
        MovingLock row(*m_page.frame, LockFlags::Read);
        ByteBuffer runs;
        for (uint32_t y = m_page.Height(); y-- > 0;)
        {
            RETURN_IF_FAILED(row.MoveToRow(y));
            m_pack(m_stored.Data(), row.data, m_page.Width());
            ByteWriter out(runs, kBmpOutOfMemory);
            EncodeBmpRuns(packed, m_page.Width(), m_encoding.bitCount, out);
            if (y == 0)
                out.Bytes(kEndOfBitmap);
            RETURN_IF_FAILED(out.Status());
            // Whole rows are gathered until a block is full, so the buffer can pass the limit by
            // one row. The last row sends out the rest.
            if (runs.Count() >= kBlockBytes || y == 0)
            {
                RETURN_IF_FAILED(m_stream.WriteBytes(runs.Span()));
                runs.Clear();
            }
            RETURN_IF_FAILED(progress.StepOrAbort());
        }
        // Cuts off what is left of the size set in Write. WriteHeaders takes the file size from
        // here.
        return m_stream.SetSize(m_stream.GetPosition()).Code();
    }

    CStream& m_stream;
    const PageInfo& m_page;
    const Encoding m_encoding;
    const BmpRowPacker m_pack;
    const int64_t m_stride;
    const CMemBlock m_stored; // one row as the file has it, with its padding
};

} // namespace

ResultCode Bmp_PrepareWrite(PageInfos infos, std::span<PageOpList> options, std::span<ResultCode> results)
{
    RETURN_IF_FAILED(PrepareSinglePage(infos, results, kBmpInvalidPageNumber));
    PageInfo& page = *infos[0];
    Encoding encoding{};
    RETURN_IF_FAILED(ChooseEncoding(page.properties, encoding));
    // Tells the caller that WriteRuns will need the page's frame.
    results[0] = encoding.HasRuns() ? kWriterReadsFrame : kOk;

    const bool dither = encoding.PaletteEntries() != 0 && PropList_IsSet(page.properties, kPropDither);
    // DescribeTarget comes first in the condition so that it runs for each encoding: it sets the
    // page's format even when no palette operation follows.
    if ((DescribeTarget(page, encoding) && !options[0].Append(PaletteModeOp(PaletteMode::Given))) ||
        (dither && !options[0].Append(DitherOp(true))))
        return kBmpOutOfMemory;
    return kBmpDone;
}

ResultCode Bmp_WritePage(CStream& stream, const PageInfo& page, RowSource rows, ProgressRecord& progress)
{
    Encoding encoding{};
    RETURN_IF_FAILED(ChooseEncoding(page.properties, encoding));
    // Null when the page does not have a format that the image type can take, as when it was not
    // prepared.
    const BmpRowPacker pack = SelectBmpRowPacker(encoding.type, page.format);
    return pack ? CBmpWriter(stream, page, encoding, pack).Write(rows, progress) : kBmpBadImageType;
}
