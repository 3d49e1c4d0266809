/*
 * Moves data between the caller, a row buffer, the coder and the source. Reading fills a row
 * through ReadRaw, undoes the predictor in place and delivers the row from m_pending; writing
 * gathers a row, applies the predictor and sends it through WriteRaw. Without a predictor the rows
 * are bypassed. Rewind must come before Read and BeginWrite before Write, as they set up the rows,
 * the coder and m_status, which starts as a failure.
 */
#include "pdf/filters/predictor_filter.h"

#include "codecs/codec_results.h"

namespace
{

// The row at hand, the one above it, and one for each filter type that changes a row.
constexpr uint32_t kPngRowBuffers = 6;

// Some writers put the predictor's number in front of each row.
PngFilterType RowTypeOf(uint8_t byte)
{
    // Both 12 and 2 give type 2.
    return static_cast<PngFilterType>(byte >= PdfPredictorParams::kPngNone ? byte - PdfPredictorParams::kPngNone
                                                                           : byte);
}

PngFilterSet AllowedFilters(int32_t predictor)
{
    // Predictor 15 leaves the choice open for each row, while 12 permits type 2 alone.
    return predictor == PdfPredictorParams::kPngOptimum ? PngFilterSet::All
                                                        : PngFilterSetOf(RowTypeOf(static_cast<uint8_t>(predictor)));
}

} // namespace

bool PdfPredictorFilter::IsSameFilter(const PdfStreamReader* other) const
{
    return PdfStreamReader::IsSameFilter(other) && static_cast<const PdfPredictorFilter*>(other)->m_params == m_params;
}

Owned<CPdfObject> PdfPredictorFilter::MakeDecodeParms() const
{
    return m_params.HasRows() || !m_params.earlyChange ? m_params.ToDictionary() : PdfStreamReader::MakeDecodeParms();
}

ResultCode PdfPredictorFilter::AllocateRows()
{
    RETURN_IF_FAILED(CheckParameters());
    if (!m_params.HasRows())
        return kOk;
    const uint32_t size = m_params.RowBytes() + m_params.IsPng();
    // Charged before anything is allocated. A PNG row of 100 bytes is stored in 101 and charged as
    // 606.
    RETURN_IF_FAILED(Charge(uint64_t{size} * (m_params.IsPng() ? kPngRowBuffers : 1)));
    m_rowBlock = CMemBlock(size);
    RETURN_IF_FAILED(PdfAllocated(m_rowBlock));
    m_row = {m_rowBlock.Data(), size};
    m_rowRoom = m_row.subspan(m_params.IsPng());
    return PdfAllocated(!m_params.IsPng() || m_png.Allocate(m_params.RowBytes()));
}

void PdfPredictorFilter::Rewind()
{
    Source().Rewind();
    m_workInput = {};
    // Dropped before AllocateRows replaces the block that this span may point into.
    m_pending = {};
    m_status = AllocateRows();
    if (Succeeded(m_status))
        m_status = StartDecoder();
}

ResultCode PdfPredictorFilter::Read(MutableByteSpan buffer, uint32_t& count)
{
    MutableByteSpan room = buffer;
    if (m_params.HasRows())
    {
        // Rows are read only while m_pending is empty and room is left, so m_row is not
        // overwritten before it is delivered. After a failure, what is pending still goes out.
        for (PdfMoveBytes(m_pending, room); !room.empty() && Succeeded(m_status); PdfMoveBytes(m_pending, room))
            ReadRow();
    }
    else
        ReadRaw(room);
    count = static_cast<uint32_t>(buffer.size() - room.size());
    return Delivered(count, m_status);
}

// Stops short of filling `room` only with a failure in m_status.
void PdfPredictorFilter::ReadRaw(MutableByteSpan& room)
{
    while (!room.empty() && Succeeded(m_status))
    {
        const ResultCode answer = Decode(m_workInput, room);
        // If the room is full, the source is left alone and the next call asks the coder again.
        if (answer == kCodecNeedInput && !room.empty())
            m_status = ReadSource(m_work, m_workInput);
        else if (answer == kCodecEndOfData)
            m_status = kPdfEndOfData;
        else if (Failed(answer))
            m_status = answer;
    }
}

void PdfPredictorFilter::ReadRow()
{
    MutableByteSpan missing = m_row;
    ReadRaw(missing);
    // The data may end inside a row; the part that came is still decoded and delivered.
    MutableByteSpan row = m_row.first(m_row.size() - missing.size());
    if (row.empty())
        return;
    if (m_params.IsPng())
    {
        row = row.subspan(1);
        PngUnfilterRow(row, m_png.Previous(), m_params.BitsPerPixel(), RowTypeOf(m_row[0]));
        // The next row is predicted from decoded bytes, so the copy has to follow the unfiltering.
        std::ranges::copy(row, m_png.Previous());
    }
    else
        PdfTiffPredictor_Decode(row, m_params);
    m_pending = row;
}

void PdfPredictorFilter::BeginWrite()
{
    // A value of 5 becomes 10 and one of 20 becomes 15, so that AllowedFilters gets a type that
    // exists.
    if (m_params.IsPng())
        m_params.predictor =
            std::clamp(m_params.predictor, PdfPredictorParams::kPngNone, PdfPredictorParams::kPngOptimum);
    m_workRoom = m_work;
    m_status = AllocateRows();
    if (Succeeded(m_status))
        m_status = StartEncoder();
}

ResultCode PdfPredictorFilter::Write(ByteSpan data)
{
    RETURN_IF_FAILED(m_status);
    if (!m_params.HasRows())
        return WriteRaw(data);
    // Each full row is coded at once and the rest waits in m_row. Valid parameters give rows of at
    // least one byte, so m_rowRoom is not empty after WriteRow and the loop ends.
    for (PdfMoveBytes(data, m_rowRoom); m_rowRoom.empty(); PdfMoveBytes(data, m_rowRoom))
        RETURN_IF_FAILED(WriteRow());
    return kOk;
}

ResultCode PdfPredictorFilter::EndWrite()
{
    RETURN_IF_FAILED(m_status);
    // The room leaves out the PNG type byte, so it is smaller than a row only if data has come.
    // Empty data thus writes no row.
    if (m_params.HasRows() && m_rowRoom.size() < m_params.RowBytes())
        RETURN_IF_FAILED(WriteRow());
    RETURN_IF_FAILED(WriteRaw({}, true));
    // WriteRaw passes on full buffers only, so the filled part of the last one is written here.
    RETURN_IF_FAILED(Source().Write({m_work, kWorkBufferSize - m_workRoom.size()}));
    return Source().EndWrite();
}

ResultCode PdfPredictorFilter::WriteRow()
{
    const MutableByteSpan row = m_row.first(m_row.size() - m_rowRoom.size());
    if (m_params.IsPng())
        PngFilterRow(row, m_params.BitsPerPixel(), m_png, AllowedFilters(m_params.predictor));
    else
        PdfTiffPredictor_Encode(row, m_params);
    // This resets just the view; the bytes of `row` stay in place until WriteRaw has coded them.
    m_rowRoom = m_row.subspan(m_params.IsPng());
    return WriteRaw(row);
}

ResultCode PdfPredictorFilter::WriteRaw(ByteSpan data, bool finish)
{
    for (;;)
    {
        const ResultCode answer = Encode(data, m_workRoom, finish);
        if (answer != kCodecNeedOutput)
            return Failed(answer) ? answer : kOk;
        RETURN_IF_FAILED(Source().Write(m_work));
        m_workRoom = m_work;
    }
}
