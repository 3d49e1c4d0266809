#include "imaging/formats/standard/png/pixel_reader.h"

#include "foundation/bytes.h"
#include "foundation/progress.h"
#include "imaging/formats/standard/png/samples.h"
#include "imaging/registry/img_lib.h"
#include "imaging/row_pieces.h"

namespace
{

// The most that a row's stored samples, the row above them, or its pixels may each take where a row is held whole.
// Wider rows are read in pieces also where the page is in memory, which would otherwise hold them twice beside it.
constexpr uint64_t kMostWholeRowBytes = 4 << 20;

} // namespace

ResultCode PngPixelReader::Read(int64_t firstIdat, RowProgress& progress)
{
    const uint32_t pieceColumns = PieceColumns(kSinglePass[0]);
    return pieceColumns != 0 ? ReadRowsInPieces(firstIdat, pieceColumns, progress) : ReadRows(firstIdat, progress);
}

ResultCode PngPixelReader::ReadRows(int64_t firstIdat, RowProgress& progress)
{
    RETURN_IF_FAILED(m_decoder.Start(firstIdat));
    if (!m_header.interlaced)
        return ReadBands(progress);
    if (!(m_passRow = CMemBlock(m_info.frame->RowBytes())))
        return kFormatOutOfMemory;
    for (const PngPass& pass : m_header.Passes())
    {
        m_decoder.StartPass(pass.Columns(m_header.width));
        bool ended = false;
        const bool shortRows = m_decoder.MostGroupRows() != 0;
        RETURN_IF_FAILED(shortRows ? ReadPassInBands(pass, progress, ended) : ReadPassByRows(pass, progress, ended));
        if (ended)
            break;
    }
    return m_decoder.Finish();
}

ResultCode PngPixelReader::ReadPassByRows(const PngPass& pass, RowProgress& progress, bool& ended)
{
    for (uint32_t y = 0; y < m_header.height; ++y)
    {
        if (pass.Covers(y, m_header.width))
        {
            const uint8_t* stored = m_decoder.ReadRow();
            ended = !stored;
            if (ended)
                return kOk;
            RETURN_IF_FAILED(StoreRow(stored, pass, y));
        }
        RETURN_IF_FAILED(progress.Step());
    }
    return kOk;
}

// The short rows of a pass, a band of the page at a time, since a lock a row would cost many times the row. The band
// keeps the pixels of the passes before.
ResultCode PngPixelReader::ReadPassInBands(const PngPass& pass, RowProgress& progress, bool& ended)
{
    CFrameBuffer& frame = *m_info.frame;
    const uint32_t height = m_header.height;
    const uint32_t bandRows = std::max(frame.MaxRows(), 1U);
    const uint32_t groupRows = m_decoder.MostGroupRows();
    const bool wholeRows = pass.columnStep == 1;
    const uint32_t columns = pass.Columns(m_header.width);
    ScopedFrameLock band;
    for (uint32_t top = 0; top < height; top += bandRows)
    {
        const uint32_t end = top + std::min(bandRows, height - top);
        uint32_t y = pass.FirstRowFrom(top);
        if (columns != 0 && y < end)
        {
            RETURN_IF_FAILED(band.LockRect(
                frame, {0, static_cast<int32_t>(top), static_cast<int32_t>(m_header.width), static_cast<int32_t>(end)},
                LockFlags::ReadWrite));
            const ptrdiff_t passStride = ptrdiff_t{band.stride} * pass.rowStep;
            while (y < end)
            {
                uint8_t* const pixels = band.data + ptrdiff_t{band.stride} * (y - top);
                const uint32_t wanted = std::min(groupRows, DivideRoundingUp(end - y, pass.rowStep));
                const uint8_t* stored = nullptr;
                const uint32_t reached = m_decoder.ReadRowGroup(wanted, stored);
                const RowGroup group{stored, m_decoder.GroupStride(), pixels, passStride, reached};
                if (wholeRows)
                    ExpandRows(group, columns);
                else
                    ScatterRows(group, pass);
                y += reached * pass.rowStep;
                ended = reached < wanted;
                if (ended)
                    return band.Unlock();
            }
            RETURN_IF_FAILED(band.Unlock());
        }
        RETURN_IF_FAILED(progress.Step(end - top));
    }
    return kOk;
}

// Rows from the top, a band of the page's window at a time, since a lock a row costs many times a row of a few
// bytes in a picture of millions of them. Rows of the band that the data does not reach stay clear.
ResultCode PngPixelReader::ReadBands(RowProgress& progress)
{
    CFrameBuffer& frame = *m_info.frame;
    m_decoder.StartPass(m_header.width);
    const uint32_t bandRows = std::max(frame.MaxRows(), 1U);
    // Progress goes by as many rows as hold the pixels that Progress_BeginRows reports by.
    const uint32_t rowsPerStep = std::max(kPixelsPerRowReport / m_header.width, 1U);
    const uint32_t groupRows = m_decoder.MostGroupRows();
    ScopedFrameLock band;
    for (uint32_t top = 0; top < m_header.height; top += bandRows)
    {
        const uint32_t rows = std::min(bandRows, m_header.height - top);
        const Rect rect{0, static_cast<int32_t>(top), static_cast<int32_t>(m_header.width),
                        static_cast<int32_t>(top + rows)};
        RETURN_IF_FAILED(band.LockRect(frame, rect, LockFlags::Write));
        for (uint32_t y = 0, unstepped = 0; y < rows; y += unstepped)
        {
            // Progress goes by groups of short rows, since a report a row would cost more than the row.
            const uint32_t step = std::min(rowsPerStep, rows - y);
            for (unstepped = 0; unstepped < step;)
            {
                uint8_t* const pixels = band.data + ptrdiff_t{band.stride} * (y + unstepped);
                const uint32_t wanted = groupRows != 0 ? std::min(groupRows, step - unstepped) : 1;
                const uint32_t reached = ReadRowsInto(wanted, pixels, band.stride);
                unstepped += reached;
                if (reached < wanted)
                {
                    progress.Report(unstepped);
                    RETURN_IF_FAILED(band.Unlock());
                    return m_decoder.Finish();
                }
            }
            RETURN_IF_FAILED(progress.Step(unstepped));
        }
    }
    RETURN_IF_FAILED(band.Unlock());
    return m_decoder.Finish();
}

// Short rows a group at a time, straight from the inflated bytes into the band; others one at a time. Answers the rows
// that the data reached.
uint32_t PngPixelReader::ReadRowsInto(uint32_t rows, uint8_t* pixels, int32_t stride)
{
    if (rows == 1)
    {
        const uint8_t* stored = m_decoder.ReadRow();
        if (stored)
            ExpandRow(stored, m_header.width, pixels);
        return stored ? 1 : 0;
    }
    const uint8_t* stored = nullptr;
    const uint32_t reached = m_decoder.ReadRowGroup(rows, stored);
    ExpandRows({stored, m_decoder.GroupStride(), pixels, stride, reached}, m_header.width);
    return reached;
}

// A row too wide for one lock of the page is never held whole: neither its samples, nor the row above them, nor its
// pixels.
ResultCode PngPixelReader::ReadRowsInPieces(int64_t firstIdat, uint32_t pieceColumns, RowProgress& progress)
{
    // Beside the page's own files.
    const CStrBufW& folder = ImgLib().storage.tempFolder;
    RETURN_IF_FAILED(m_decoder.StartInPieces(firstIdat, pieceColumns, folder.IsEmpty() ? nullptr : folder.Text()));
    if (m_header.interlaced && !(m_passRow = CMemBlock(PackedBytes(pieceColumns, BitsPerPixel(m_info.format)))))
        return kFormatOutOfMemory;
    for (const PngPass& pass : m_header.Passes())
    {
        m_decoder.StartPassInPieces(pass);
        const uint32_t columns = pass.Columns(m_header.width);
        const uint32_t piece = PieceColumns(pass);
        for (uint32_t y = 0; y < m_header.height; ++y)
        {
            if (pass.Covers(y, m_header.width))
            {
                if (!m_decoder.StartRow())
                    return m_decoder.Finish();
                for (uint32_t first = 0; first < columns; first += piece)
                {
                    const uint32_t count = std::min(piece, columns - first);
                    const uint8_t* stored = nullptr;
                    RETURN_IF_FAILED(m_decoder.ReadPiece(count, stored));
                    if (!stored)
                        break;
                    RETURN_IF_FAILED(StorePiece(stored, pass, y, first, count));
                }
            }
            RETURN_IF_FAILED(progress.Step());
        }
    }
    return m_decoder.Finish();
}

// The columns of a pass that one piece takes where a page row is wider than one lock of the page should be, as in a
// picture of millions of columns and one row, or wider than a row may be held whole; 0 where rows are read whole. The
// stored samples of a piece take no more than its lock.
uint32_t PngPixelReader::PieceColumns(const PngPass& pass) const
{
    const uint32_t window = m_info.frame->MaxColumns(1);
    const uint32_t widestBits = std::max(m_header.BitsPerPixel(), BitsPerPixel(m_info.format));
    const auto held = static_cast<uint32_t>(std::min<uint64_t>(kMostWholeRowBytes * 8 / widestBits, UINT32_MAX));
    if (window >= m_header.width && held >= m_header.width)
        return 0;
    const uint32_t storedPerPagePixel = DivideRoundingUp(m_header.BitsPerPixel(), BitsPerPixel(m_info.format));
    const uint32_t columns = std::min(window / storedPerPagePixel, held) / pass.columnStep;
    return std::max(columns / kByteAlignedColumns * kByteAlignedColumns, kByteAlignedColumns);
}

// The piece's lock starts at the first column of the group of `columnStep` that holds its first pixel.
ResultCode PngPixelReader::StorePiece(const uint8_t* stored, const PngPass& pass, uint32_t y, uint32_t first,
                                      uint32_t columns)
{
    const bool wholeRow = pass.columnStep == 1;
    const uint64_t end = std::min<uint64_t>(uint64_t{first + columns} * pass.columnStep, m_header.width);
    const Rect piece{static_cast<int32_t>(first * pass.columnStep), static_cast<int32_t>(y), static_cast<int32_t>(end),
                     static_cast<int32_t>(y + 1)};
    ScopedFrameLock lock;
    RETURN_IF_FAILED(lock.LockRect(*m_info.frame, piece, wholeRow ? LockFlags::Write : LockFlags::ReadWrite));
    ExpandRow(stored, columns, wholeRow ? lock.data : m_passRow.Data());
    if (!wholeRow)
        ScatterPassPixels(m_passRow.Data(), pass, BitsPerPixel(m_info.format), columns, lock.data);
    return lock.Unlock();
}

ResultCode PngPixelReader::StoreRow(const uint8_t* stored, const PngPass& pass, uint32_t y)
{
    const bool wholeRow = pass.columnStep == 1;
    const auto store = [&](MutableByteSpan row) {
        ExpandRow(stored, pass.Columns(m_header.width), wholeRow ? row.data() : m_passRow.Data());
        if (!wholeRow)
            ScatterPassPixels(m_passRow.Data(), pass, BitsPerPixel(m_info.format), pass.Columns(m_header.width),
                              row.data());
        return kOk;
    };
    return VisitRow(m_info, y, wholeRow ? LockFlags::Write : LockFlags::ReadWrite, store);
}

// Each row of a group is expanded into a row of the pass's own, then scattered into its columns of the page's row.
void PngPixelReader::ScatterRows(const RowGroup& group, const PngPass& pass) const
{
    const uint32_t columns = pass.Columns(m_header.width);
    const uint32_t bitsPerPixel = BitsPerPixel(m_info.format);
    for (uint32_t row = 0; row < group.rows; ++row)
    {
        ExpandRow(group.stored + group.storedStride * row, columns, m_passRow.Data());
        ScatterPassPixels(m_passRow.Data(), pass, bitsPerPixel, columns, group.samples + group.sampleStride * row);
    }
}

void PngPixelReader::ExpandRows(const RowGroup& group, uint32_t columns) const
{
    if (m_info.format == PixelFormat::Mono)
        CopyRows(group, m_header.RowBytes(columns));
    else if (m_header.IsIndexed())
        UnpackIndices(group, m_header.bitDepth, columns);
    else
        UnpackLevels(group, m_header.bitDepth, columns * m_header.Channels());

    if (m_header.IsIndexed() && m_info.format == PixelFormat::Bgra32)
    {
        uint8_t* pixels = group.samples;
        for (uint32_t row = 0; row < group.rows; ++row, pixels += group.sampleStride)
            IndicesToPixels(pixels, columns);
    }
}

void PngPixelReader::ExpandRow(const uint8_t* stored, uint32_t columns, uint8_t* pixels) const
{
    if (m_info.format == PixelFormat::Mono)
        CopyBytes(pixels, stored, m_header.RowBytes(columns));
    else if (m_header.IsIndexed())
        UnpackIndices(stored, m_header.bitDepth, {pixels, columns});
    else
        UnpackLevels(stored, m_header.bitDepth, {pixels, columns * m_header.Channels()});

    if (m_header.IsIndexed() && m_info.format == PixelFormat::Bgra32)
        IndicesToPixels(pixels, columns);
}

// From the right, since the pixels take the place of their indices.
void PngPixelReader::IndicesToPixels(uint8_t* pixels, uint32_t columns) const
{
    for (size_t x = columns; x-- != 0;)
        std::memcpy(pixels + x * sizeof(RgbQuad), &m_indexedPixels[pixels[x]], sizeof(RgbQuad));
}
