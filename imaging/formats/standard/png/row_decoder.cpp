/*
 * Inflates the IDAT data of a PNG and undoes the row filters, on demand. Whole rows go through
 * Start, StartPass and then ReadRow or ReadRowGroup. Rows handled in pieces go through
 * StartInPieces, StartPassInPieces, StartRow and ReadPiece, with the row above kept in a temporary
 * file. Both ways draw on Inflate, which refills its buffer through InflateInto and FetchIdat.
 * Damage does not stop the calls at once: it is noted in m_damaged and reported by Finish, so the
 * rows already decoded can be kept.
 */
#include "imaging/formats/standard/png/row_decoder.h"

#include "foundation/bytes.h"
#include "imaging/formats/standard/results.h"

namespace
{

constexpr wchar_t kAbovePrefix[] = L"ipr";

// Rows of which a buffer of inflated bytes holds at least this many are read a group at a time.
constexpr uint32_t kLeastGroupRows = 64;

uint32_t GroupRowsOf(size_t stride)
{
    // A stride above a 64th of the buffer gives 0, which means that rows are read one by one.
    const auto rows = static_cast<uint32_t>(kChunkBufferSize / stride);
    return rows >= kLeastGroupRows ? rows : 0;
}

} // namespace

ResultCode PngRowDecoder::Start(int64_t firstChunk)
{
    RETURN_IF_FAILED(m_chunks.SeekToChunk(firstChunk));
    if (m_zlib.InitInflate() != ZResult::Ok)
        return kFormatZipInitFailed;
    return AllocRowBuffers();
}

void PngRowDecoder::StartPass(uint32_t columns)
{
    m_rowBytes = m_header.RowBytes(columns);
    // ReadRow swaps this buffer into the place of the row above, and the filters take the row
    // above a pass's first as zeros.
    std::fill_n(m_row.Data() + 1, m_rowBytes, 0);
}

const uint8_t* PngRowDecoder::ReadRow()
{
    std::swap(m_row, m_previousRow);
    // The extra byte is the filter type that precedes the samples of each row.
    const size_t produced = Inflate({m_row.Data(), m_rowBytes + 1});
    const PngFilterType filter{*m_row.Data()};
    if (produced <= m_rowBytes || filter > PngFilterType::Paeth)
        m_damaged = true;
    if (produced == 0)
        return nullptr;

    const MutableByteSpan samples(m_row.Data() + 1, produced - 1);
    const uint8_t* above = m_previousRow.Data() + 1;
    PngUnfilterRow(samples, above, m_header.BitsPerPixel(), filter);
    // A row cut short is completed from the one above. With 10 bytes a row and 5 produced, 4
    // samples are decoded and the other 6 are copied. If only the filter byte arrived, the whole
    // row is a copy.
    CopyBytes(samples.data() + samples.size(), above + samples.size(), m_rowBytes - samples.size());
    return samples.data();
}

uint32_t PngRowDecoder::MostGroupRows() const
{
    return m_group ? GroupRowsOf(GroupStride()) : 0;
}

uint32_t PngRowDecoder::ReadRowGroup(uint32_t rows, const uint8_t*& first)
{
    // The rows are inflated into m_group, which has kChunkBufferSize bytes, so `rows` must not
    // exceed MostGroupRows.
    const size_t stride = GroupStride();
    uint8_t* const group = m_group.Data();
    const size_t produced = Inflate({group, stride * rows});
    auto reached = static_cast<uint32_t>(produced / stride);
    const uint32_t bitsPerPixel = m_header.BitsPerPixel();
    if (!PngUnfilterRows({group, stride * reached}, m_rowBytes, m_row.Data() + 1, bitsPerPixel))
        m_damaged = true;
    if (reached < rows)
        m_damaged = true;

    // With a stride of 11 and 25 bytes produced, two rows are whole and the third has its filter
    // byte and 2 samples. Its other 8 bytes come from the row above, and it counts as reached.
    if (const size_t partial = produced % stride; partial != 0)
    {
        uint8_t* const row = group + stride * reached;
        const uint8_t* above = reached == 0 ? m_row.Data() + 1 : row - stride + 1;
        const PngFilterType filter{*row};
        if (filter > PngFilterType::Paeth)
            m_damaged = true;
        PngUnfilterRow({row + 1, partial - 1}, above, bitsPerPixel, filter);
        CopyBytes(row + partial, above + partial - 1, stride - partial);
        ++reached;
    }

    // The last row is the one above the next, as ReadRow keeps it.
    if (reached != 0)
        CopyBytes(m_row.Data() + 1, group + stride * (reached - 1) + 1, m_rowBytes);
    first = group + 1;
    return reached;
}

ResultCode PngRowDecoder::StartInPieces(int64_t firstChunk, uint32_t pieceColumns, const wchar_t* tempFolder)
{
    RETURN_IF_FAILED(m_chunks.SeekToChunk(firstChunk));
    if (m_zlib.InitInflate() != ZResult::Ok)
        return kFormatZipInitFailed;
    m_pieces.reach = PngFilterReach(m_header.BitsPerPixel());
    m_pieces.tempFolder = tempFolder;
    // The buffers hold one piece, with room in front for the bytes to its left that the filters
    // look back on.
    const size_t bytes = size_t{m_pieces.reach} + m_header.RowBytes(pieceColumns);
    m_input = CMemBlock(kChunkBufferSize);
    m_inflated = CMemBlock(kChunkBufferSize);
    m_row = CMemBlock(bytes);
    m_previousRow = CMemBlock(bytes);
    return OutOfMemoryUnless(m_input && m_inflated && m_row && m_previousRow);
}

void PngRowDecoder::StartPassInPieces(const PngPass& pass)
{
    m_rowBytes = m_header.RowBytes(pass.Columns(m_header.width));
    m_pieces.rowsLeft = pass.Rows(m_header.width, m_header.height);
    // The temporary file may still hold the last pass's rows, which must not serve as the row
    // above in this one.
    m_pieces.hasAbove = false;
}

bool PngRowDecoder::StartRow()
{
    uint8_t filter = 0;
    if (Inflate({&filter, 1}) == 0)
    {
        m_damaged = true;
        return false;
    }
    m_pieces.filter = PngFilterType{filter};
    if (m_pieces.filter > PngFilterType::Paeth)
        m_damaged = true;
    m_pieces.ended = false;
    m_pieces.offset = 0;
    // Pixels to the left of a row count as zero for the filters, so what the last row carried over
    // is cleared.
    std::fill_n(m_row.Data(), m_pieces.reach, 0);
    std::fill_n(m_previousRow.Data(), m_pieces.reach, 0);
    return true;
}

ResultCode PngRowDecoder::ReadPiece(uint32_t columns, const uint8_t*& samples)
{
    samples = nullptr;
    Pieces& pieces = m_pieces;
    // The last piece is cut to what is left of the row.
    const uint32_t bytes = std::min(m_header.RowBytes(columns), m_rowBytes - pieces.offset);
    uint8_t* const piece = m_row.Data() + pieces.reach;
    uint8_t* const above = m_previousRow.Data() + pieces.reach;
    if (pieces.hasAbove)
    {
        // This has to happen before FinishPiece writes the new piece to the same offset, since the
        // file holds a single row that is replaced piece by piece.
        RETURN_IF_FAILED(pieces.above.SeekTo(pieces.offset));
        RETURN_IF_FAILED(pieces.above.ReadBytes({above, bytes}));
    }
    else
    {
        std::fill_n(above, bytes, 0);
    }

    const size_t produced = pieces.ended ? 0 : Inflate({piece, bytes});
    if (produced < bytes)
    {
        m_damaged = true;
        pieces.ended = true;
    }
    // With neither data nor a row above there is nothing to show, so `samples` stays null although
    // the call succeeds.
    if (produced == 0 && !pieces.hasAbove)
        return kOk;
    RETURN_IF_FAILED(FinishPiece(bytes, produced));
    samples = piece;
    return kOk;
}

// Completes the piece from the row above where the data ended, keeps it for the row below, and carries the bytes that
// the filters look back into the next piece.
ResultCode PngRowDecoder::FinishPiece(uint32_t bytes, size_t produced)
{
    Pieces& pieces = m_pieces;
    const uint32_t reach = pieces.reach;
    uint8_t* const piece = m_row.Data() + reach;
    uint8_t* const above = m_previousRow.Data() + reach;
    PngUnfilterRowPiece({m_row.Data(), reach + produced}, m_previousRow.Data(), m_header.BitsPerPixel(), pieces.filter);
    std::copy(above + produced, above + bytes, piece + produced);

    // The last row of a pass has no reader below it and is not stored, so an image of one row
    // opens no file.
    const bool rowBelow = pieces.rowsLeft > 1;
    if (rowBelow && !pieces.above.IsOpen())
        RETURN_IF_FAILED(OpenRowAbove());
    if (rowBelow)
    {
        RETURN_IF_FAILED(pieces.above.SeekTo(pieces.offset));
        RETURN_IF_FAILED(pieces.above.WriteBytes({piece, bytes}));
    }
    pieces.offset += bytes;
    if (pieces.offset == m_rowBytes)
    {
        --pieces.rowsLeft;
        pieces.hasAbove = rowBelow;
    }
    else if (bytes >= reach)
    {
        // With a reach of 3 and a piece of 300 bytes, bytes 297 to 299 move in front of the next
        // piece, from this row and from the one above.
        std::copy_n(piece + bytes - reach, reach, m_row.Data());
        std::copy_n(above + bytes - reach, reach, m_previousRow.Data());
    }
    return kOk;
}

// Its transfers are of pieces of the page's window, so it is read and written through the system rather than mapped.
ResultCode PngRowDecoder::OpenRowAbove()
{
    return PassUp(m_pieces.above.CreateTemp(kAbovePrefix, m_pieces.tempFolder));
}

ResultCode PngRowDecoder::Finish()
{
    // Going on to the end lets zlib test its checksum. Surplus data and a missing end cost no pixel.
    uint8_t surplus[256];
    while (Inflate(surplus) != 0)
        continue;
    // Running out of memory stops the inflating just as broken data does, so it is tested first
    // and not reported as damage.
    if (m_zlibResult == ZResult::OutOfMemory)
        return kFormatOutOfMemory;
    return m_damaged || m_zlibResult == ZResult::DataError ? kFormatDamagedImage : kOk;
}

ResultCode PngRowDecoder::AllocRowBuffers()
{
    m_rowBytes = m_header.RowBytes(m_header.width);
    m_input = CMemBlock(kChunkBufferSize);
    m_inflated = CMemBlock(kChunkBufferSize);
    m_row = CMemBlock(m_rowBytes + 1);
    m_previousRow = CMemBlock(m_rowBytes + 1);
    if (GroupRowsOf(GroupStride()) != 0 && !(m_group = CMemBlock(kChunkBufferSize)))
        return kFormatOutOfMemory;
    return OutOfMemoryUnless(m_input && m_inflated && m_row && m_previousRow);
}

// Answers the bytes produced, which fill the output unless the data has ended or broken. Outputs shorter than the
// buffer of inflated bytes are taken from it, since a call of zlib for each row of a picture of millions of rows of a
// few bytes costs many times the row.
size_t PngRowDecoder::Inflate(MutableByteSpan output)
{
    size_t taken = TakeInflated(output);
    while (taken < output.size())
    {
        const MutableByteSpan rest = output.subspan(taken);
        // A large request goes straight to the output without a copy. The buffer has been emptied
        // by then, so the bytes stay in order.
        if (rest.size() >= kChunkBufferSize)
            return taken + InflateInto(rest);
        m_inflatedAt = 0;
        m_inflatedEnd = InflateInto({m_inflated.Data(), kChunkBufferSize});
        // Nothing more can be inflated, and the short count tells the caller so.
        if (m_inflatedEnd == 0)
            break;
        taken += TakeInflated(rest);
    }
    return taken;
}

size_t PngRowDecoder::TakeInflated(MutableByteSpan output)
{
    const size_t count = std::min(output.size(), m_inflatedEnd - m_inflatedAt);
    CopyBytes(output.data(), m_inflated.Data() + m_inflatedAt, count);
    m_inflatedAt += count;
    return count;
}

size_t PngRowDecoder::InflateInto(MutableByteSpan output)
{
    m_zlib.SetOutput(output);
    while (m_zlib.AvailOut() != 0 && m_zlibResult == ZResult::Ok)
    {
        m_zlibResult = m_zlib.Inflate(ZFlush::None);
        // BufferError means that zlib cannot go on without input. If no IDAT data is left, the
        // result stays as it is, and each later call produces nothing.
        if (m_zlibResult == ZResult::BufferError && FetchIdat())
            m_zlibResult = ZResult::Ok;
    }
    return output.size() - m_zlib.AvailOut();
}

bool PngRowDecoder::FetchIdat()
{
    m_zlib.SetInput(m_chunks.ReadRun(ChunkType::Idat, m_others, {m_input.Data(), kChunkBufferSize}));
    return m_zlib.AvailIn() != 0;
}
