/*
 * Runs the JPEG codec once over the colour or the alpha of a page, to decode or to encode it. Each
 * run starts with a fresh m_pass, which the codec's callbacks share: it counts the rows, notes the
 * end of the data and keeps the first failure. Decoded rows go straight into the page where the
 * layouts agree, and through StorePlane otherwise. A callback stops the codec by throwing
 * JpegError.
 */
#include "imaging/formats/standard/jpeg/page_jpeg_codec.h"

#include "foundation/scope_exit.h"
#include "imaging/formats/jpeg_workspace.h"

ResultCode PageJpegCodec::DecodePlane(PageInfo& info, Plane plane, RowProgress& progress)
{
    m_pass = {.info = &info, .plane = plane, .progress = &progress};
    workspace = JpegWorkspaceFor(info);
    // Covers every return, including a decode that breaks off while RowInPlace still has a row
    // locked. The codec goes first, because it was given a pointer into that row.
    const ScopeExit destroy([this] {
        Destroy();
        static_cast<void>(m_rowInPlace.Unlock());
    });
    if (const ResultCode header = ReadHeader(); Failed(header))
        return IsOutOfMemory(header) ? header : kFormatCorruptFile;
    if (width != info.Width() || height != info.Height() || isColour != m_pass.IsColour())
        return kFormatCorruptFile;

    // Samples decoded in place get no conversion afterwards, so the codec must deliver them in the
    // page's blue, green, red order. Otherwise StorePlane swaps them.
    const ResultCode result = Decode(m_pass.InPlace() ? JpegDecodeMode::Bgr : JpegDecodeMode::Rgb);
    // The callback's reason comes before the codec's result: a cancel then answers kFormatAborted
    // and not a damaged image.
    RETURN_IF_FAILED(m_pass.failure);
    if (IsOutOfMemory(result))
        return result;
    if (m_pass.nextRow == 0)
        return kFormatCorruptFile;
    // With 100 rows, none stored is a corrupt file, 40 stored is a damaged image, and so is all
    // 100 when the data ran out before the last one.
    return m_pass.nextRow < height || m_pass.madeUpRows ? kFormatDamagedImage : kOk;
}

ResultCode PageJpegCodec::EncodePlane(PageInfo& info, Plane plane, const RowSource& rows, uint8_t quality,
                                      RowProgress& progress)
{
    m_pass = {.info = &info, .plane = plane, .progress = &progress, .rows = rows};
    try
    {
        return Encode(m_pass.IsColour(), info.Width(), info.Height(), quality);
    }
    catch (const JpegError& error)
    {
        return error.code;
    }
}

uint32_t PageJpegCodec::Read(MutableByteSpan buffer)
{
    const size_t count = ReadJpegData(buffer);
    m_pass.dataEnded = count == 0;
    return static_cast<uint32_t>(count);
}

void PageJpegCodec::Write(ByteSpan data)
{
    AbandonIfFailed(WriteJpegData(data));
}

void PageJpegCodec::PutPixels(ByteSpan samples)
{
    PageInfo& info = *m_pass.info;
    // Both ways of storing below trust this length, so it is checked before a row is touched.
    if (samples.size() != size_t{info.Width()} * (m_pass.IsColour() ? BytesPerPixel(PixelFormat::Bgr24) : 1))
        AbandonIfFailed(kFormatCorruptFile);
    const auto store = [&](MutableByteSpan row) {
        if (m_pass.InPlace())
            std::ranges::copy(samples, row.begin());
        else
            StorePlane(samples, m_pass.plane, info.format, row.data());
        return kOk;
    };
    // Alpha changes one byte of each pixel, so the lock must also bring in the colour that is
    // already there.
    const LockFlags flags = m_pass.plane == Plane::Alpha ? LockFlags::ReadWrite : LockFlags::Write;
    // Samples at the address of the locked row were decoded there, and unlocking is all that is
    // left to do.
    if (m_rowInPlace.data && samples.data() == m_rowInPlace.data)
        AbandonIfFailed(m_rowInPlace.Unlock());
    else
        AbandonIfFailed(VisitRow(info, m_pass.nextRow, flags, store));
    ++m_pass.nextRow;
    m_pass.madeUpRows = m_pass.dataEnded;
    AbandonIfFailed(m_pass.progress->Step());
}

uint8_t* PageJpegCodec::RowInPlace()
{
    if (!m_pass.InPlace())
        return nullptr;
    // The row counter stays as it is; PutPixels moves it on when the finished row comes back.
    AbandonIfFailed(m_rowInPlace.LockRow(*m_pass.info->frame, m_pass.nextRow, LockFlags::Write));
    return m_rowInPlace.data;
}

void PageJpegCodec::GetPixels(MutableByteSpan samples)
{
    PageInfo& info = *m_pass.info;
    const auto load = [&](ByteSpan row) {
        LoadPlane(row.data(), m_pass.plane, info.format, samples);
        return kOk;
    };
    if (HasAlpha(info.format))
        AbandonIfFailed(VisitRow(info, m_pass.nextRow++, LockFlags::Read, load));
    else
    {
        AbandonIfFailed(FetchRow(m_pass.rows, info, info.format, m_sourceRow));
        AbandonIfFailed(load(m_sourceRow.Span()));
    }
    m_pass.progress->Report();
}

// The decoder swallows the exception, so the reason is kept as well.
void PageJpegCodec::AbandonIfFailed(ResultCode result)
{
    if (Succeeded(result))
        return;
    m_pass.failure = result;
    throw JpegError{result};
}
