/*
 * Lets the JPEG 2000 codec work on a stream, and puts the pixels that it decodes into a page. The
 * codec's callbacks answer only counts, flags or pointers, so the first failed result is kept
 * aside, later transfers are refused, and DecodePage reports the kept result once the codec
 * returns. Pixels arrive either as a run of bytes, through RowInPlace and Write, or as pieces of
 * rows through WritePiece. Both ways count finished rows, and that count decides whether the page
 * is complete.
 */
#include "imaging/formats/standard/jpeg2000/jp2_adapters.h"

#include "codecs/codec_results.h"
#include "imaging/page/storage.h"
#include "imaging/registry/img_lib.h"

uint32_t Jp2File::Read(MutableByteSpan buffer)
{
    const StreamResult read = m_stream.ReadSome(buffer);
    return Check(read.Code()) ? read.Low() : 0;
}

bool Jp2File::Seek(int64_t offset, SeekOrigin origin)
{
    // A failed seek is told to the codec but not kept as a failure, so later transfers can still
    // succeed.
    return Succeeded(m_stream.Seek(origin, offset));
}

uint32_t Jp2File::Write(ByteSpan data)
{
    return Check(m_stream.WriteBytes(data).Code()) ? static_cast<uint32_t>(data.size()) : 0;
}

bool Jp2File::SeekOut(int64_t offset, SeekOrigin origin)
{
    return Seek(offset, origin);
}

bool Jp2File::Check(ResultCode result)
{
    // Once a failure is kept, no later result replaces it, so the cause is not hidden by what
    // follows from it.
    if (Succeeded(m_failure))
        m_failure = result;
    return Succeeded(m_failure);
}

// The height must not be 0, since it is a divisor here; Jp2k_ReadPage refuses such pages. A file
// of 1,000,000 bytes for 500 rows takes a step every 2000 bytes. With fewer bytes than rows the
// quotient would be 0, and Read divides by it, so the width is used instead.
Jp2PageDecoder::Jp2PageDecoder(CStream& stream, PageInfo& info, ProgressRecord& record)
    : Jp2File(stream), m_info(info), m_progress(record, uint64_t{info.Height()} * 2, 1),
      m_bytesPerStep(stream.GetSize() < info.Height() ? info.Width() : stream.GetSize() / info.Height())
{
}

ResultCode Jp2PageDecoder::DecodePage()
{
    // Pages that the registry reads take the library's storage settings.
    const ResultCode result = Decode(std::max(DecoderMemoryLeft(ImgLib().storage, *m_info.frame), kLeastLibraryBytes));
    // The last band is still locked, because a band is released only when the next one is needed.
    // Its unlock can fail too, so it comes before the question for a failure.
    Check(m_band.Unlock());
    RETURN_IF_FAILED(Failure());
    // A codec that reports success after too few rows still fails here; surplus bytes are refused
    // in PutPixels.
    return Failed(result) || m_finishedRows == m_info.Height() ? result : kCodecUnsupportedFormat;
}

uint32_t Jp2PageDecoder::Read(MutableByteSpan buffer)
{
    const uint32_t count = Jp2File::Read(buffer);
    m_unreportedBytes += count;
    // Bytes short of a step are carried over: at 2000 bytes a step, two reads of 3000 report 1
    // step and then 2. A cancel reaches the codec as a read of 0 bytes.
    const auto steps = static_cast<uint32_t>(m_unreportedBytes / m_bytesPerStep);
    m_unreportedBytes %= m_bytesPerStep;
    return steps == 0 || Check(m_progress.Step(steps)) ? count : 0;
}

uint32_t Jp2PageDecoder::Write(ByteSpan data)
{
    return Succeeded(Failure()) && Check(PutPixels(data)) ? static_cast<uint32_t>(data.size()) : 0;
}

bool Jp2PageDecoder::WritePiece(uint32_t left, uint32_t row, uint32_t width, ByteSpan pixels)
{
    return Succeeded(Failure()) && Check(PutPiece(left, row, width, pixels));
}

uint8_t* Jp2PageDecoder::RowInPlace(size_t bytes)
{
    // Only at the start of a row, and of the page's own size: the rest goes through Write, which checks it.
    if (!m_restOfRow.empty() || m_finishedRows == m_info.Height() || bytes != m_info.frame->RowBytes() ||
        !Check(LockNextRow()))
        return nullptr;
    return m_restOfRow.data();
}

// Rows are locked a band at a time, as many as the page holds in one lock: a picture of millions of short rows then
// costs a lock for each band, not for each row.
ResultCode Jp2PageDecoder::LockNextRow()
{
    CFrameBuffer& frame = *m_info.frame;
    if (!m_band.data || m_finishedRows >= m_bandStart + m_band.rows)
    {
        RETURN_IF_FAILED(m_band.Unlock());
        // With 64 rows to a lock and a page of 100, the bands are rows 0 to 63 and 64 to 99. At
        // least one row is asked for, or the decode would not advance.
        const uint32_t rows = std::min(std::max(frame.MaxRows(), 1u), m_info.Height() - m_finishedRows);
        const Rect band{0, static_cast<int32_t>(m_finishedRows), m_info.header.biWidth,
                        static_cast<int32_t>(m_finishedRows + rows)};
        RETURN_IF_FAILED(m_band.LockRect(frame, band, LockFlags::Write));
        m_bandStart = m_finishedRows;
    }
    m_restOfRow = {m_band.Row(m_finishedRows - m_bandStart), frame.RowBytes()};
    return kOk;
}

ResultCode Jp2PageDecoder::PutPixels(ByteSpan pixels)
{
    // The pixels need not end with a row: with rows of 300 bytes, a run of 500 finishes one row
    // and leaves 100 bytes of the next in m_restOfRow.
    while (!pixels.empty())
    {
        if (m_finishedRows == m_info.Height())
            return kCodecUnsupportedFormat;
        if (m_restOfRow.empty() && Failed(LockNextRow()))
            return kCodecOutOfMemory;
        const size_t count = std::min(pixels.size(), m_restOfRow.size());
        // Pixels that the codec wrote through RowInPlace come back with the row's own address;
        // they are counted but not copied.
        if (pixels.data() != m_restOfRow.data())
            std::copy_n(pixels.data(), count, m_restOfRow.data());
        pixels = pixels.subspan(count);
        m_restOfRow = m_restOfRow.subspan(count);
        if (m_restOfRow.empty())
        {
            ++m_finishedRows;
            RETURN_IF_FAILED(m_progress.Step());
        }
    }
    return kOk;
}

// Pieces come from groups of tiles side by side; a row is finished with the piece at its right edge.
ResultCode Jp2PageDecoder::PutPiece(uint32_t left, uint32_t row, uint32_t width, ByteSpan pixels)
{
    CFrameBuffer& frame = *m_info.frame;
    // Added in 64 bits, so a large left and width cannot wrap round and pass the check against the
    // page's width.
    const uint64_t right = uint64_t{left} + width;
    if (row >= m_info.Height() || right > m_info.Width() || pixels.size() != PackedBytes(width, frame.BitsPerPixel()))
        return kCodecUnsupportedFormat;
    // The band is released before the piece is locked, as both may cover the same row. m_restOfRow
    // points into the band and has to be cleared with it.
    RETURN_IF_FAILED(m_band.Unlock());
    m_restOfRow = {};
    ScopedFrameLock piece;
    const Rect place{static_cast<int32_t>(left), static_cast<int32_t>(row), static_cast<int32_t>(right),
                     static_cast<int32_t>(row + 1)};
    if (Failed(piece.LockRect(frame, place, LockFlags::Write)))
        return kCodecOutOfMemory;
    std::ranges::copy(pixels, piece.Row(0));
    RETURN_IF_FAILED(piece.Unlock());
    if (right != m_info.Width())
        return kOk;
    ++m_finishedRows;
    return m_progress.Step();
}
