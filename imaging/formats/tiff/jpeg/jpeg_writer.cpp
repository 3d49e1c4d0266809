/*
 * Encodes a page as a JPEG datastream of tables followed by an abbreviated one for the strip. The
 * codec pulls rows through GetPixels and pushes bytes through Write, and both report a failure by
 * throwing JpegError, which TiffDirectory_EncodeJpeg turns back into a result code. The
 * directory's JPEG entries are set only once all the data is written.
 */
#include "imaging/formats/tiff/jpeg/jpeg_writer.h"

#include "codecs/jpeg/jpeg_codec.h"
#include "imaging/formats/tiff/page/strips.h"
#include "imaging/pixels/channels.h"

namespace
{

void ThrowIfFailed(ResultCode result)
{
    if (Failed(result))
        throw JpegError{result};
}

class TiffJpegEncoder final : public CJpegCodec
{
public:
    TiffJpegEncoder(const TiffImageInfo& info, const RowSource& rows, TiffOutput& output, ProgressRecord& progress)
        : m_info(info), m_rows(rows), m_output(output), m_progress(progress)
    {
    }

    void Write(ByteSpan data) override
    {
        m_output.Bytes(data);
        // The output keeps its own status, so it is checked after each block. Otherwise encoding
        // would run on after a failed write.
        ThrowIfFailed(m_output.Check());
    }

    void GetPixels(MutableByteSpan row) override
    {
        ThrowIfFailed(TiffStepProgress(m_progress, kTiffRowUnits));
        ThrowIfFailed(m_rows(row.data()));
        // The source gives blue first and the codec takes red first. Grey rows have nothing to
        // swap.
        if (m_info.samplesPerPixel > 1)
            ReorderChannels(row.data(), m_info.width, m_info.samplesPerPixel, PageOpCode::SwapBlueRed);
    }

private:
    const TiffImageInfo& m_info;
    const RowSource& m_rows;
    TiffOutput& m_output;
    ProgressRecord& m_progress;
};

} // namespace

ResultCode TiffDirectory_EncodeJpeg(TiffDirectory& directory, const RowSource& rows, TiffOutput& output,
                                    ProgressRecord& progress, uint32_t& stripOffset)
{
    const TiffImageInfo& info = directory.info;
    const bool colour = info.samplesPerPixel > 1;
    const uint32_t tablesOffset = output.Offset();
    try
    {
        TiffJpegEncoder encoder(info, rows, output, progress);
        RETURN_IF_FAILED(
            encoder.WriteTables(colour, info.width, info.length, static_cast<uint8_t>(info.levelOrQuality)));
        // This offset ends the tables and starts the strip. With tables at 1000 and the strip at
        // 1574, the JpegTables entry gets a count of 574.
        stripOffset = output.Offset();
        RETURN_IF_FAILED(encoder.EncodeAbbreviated());
    }
    catch (const JpegError& error)
    {
        return error.code;
    }

    // The codec subsamples 2 by 2, which is TIFF's default as well.
    const TiffPhotometric photometric = colour ? TiffPhotometric::YCbCr : TiffPhotometric::MinIsBlack;
    RETURN_IF_FAILED(TiffDirectory_SetEntry(directory, TiffTag::Photometric, photometric, TiffType::Short));
    RETURN_IF_FAILED(TiffDirectory_SetEntry(directory, TiffTag::JpegProc, kTiffBaselineJpeg, TiffType::Short));
    return TiffDirectory_SetEntry(directory, TiffTag::JpegTables, tablesOffset, TiffType::Undefined,
                                  stripOffset - tablesOffset);
}
