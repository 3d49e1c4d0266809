/*
 * Decodes the JPEG data of a page by feeding a segment list to the codec, which hands back rows
 * through PutPixels. DecodeStrips runs the codec once for each strip or tile, while DecodeOldStyle
 * joins everything into a single datastream that covers the page. BeginArea sets where the rows
 * go, PutRow converts them into the page, and EndArea gathers what went wrong. Damage to the data
 * is kept apart from failures of the page or the file: the former can end as a warning, the latter
 * stop the work.
 */
#include "imaging/formats/tiff/jpeg/jpeg_reader.h"

#include "codecs/jpeg/jpeg_codec.h"
#include "imaging/formats/jpeg_workspace.h"
#include "imaging/formats/tiff/jpeg/old_jpeg.h"
#include "imaging/formats/tiff/pixels/pixel_reader.h"
#include "imaging/pixels/channels.h"
#include "imaging/pixels/row_converters.h"
#include "imaging/pixels/rows.h"

namespace
{

constexpr uint32_t kJpegColours = 3;

// The samples are what the photometric interpretation says, and the codec is not to take them for YCbCr.
bool KeepsSourceColour(const TiffImageInfo& info)
{
    using enum TiffPhotometric;
    return info.photometric == Rgb || info.photometric == CieLab || info.photometric == IccLab ||
           info.samplesPerPixel == 2;
}

// What the rows of the codec hold.
TiffImageInfo DeliveredInfo(TiffImageInfo info, uint32_t components, bool keepsYCbCr)
{
    // The codec may deliver another number of samples than the directory promises, so the
    // description follows the data. An alpha index of 3, for example, has no sample to point to
    // when three components come.
    info.SetSamples(components, 8);
    if (info.alphaSample >= components)
        info.alphaSample = 0;
    // YCbCr counts as converted to RGB by the codec, unless conversion was held back and all three
    // components are there for the pixel reader to convert.
    const bool converted = info.photometric == TiffPhotometric::YCbCr && !(keepsYCbCr && components == kJpegColours);
    if (converted || info.photometric == TiffPhotometric::LinearRaw)
        info.photometric = TiffPhotometric::Rgb;
    return info;
}

class TiffJpegCodec final : public CJpegCodec
{
public:
    TiffJpegCodec(TiffDirectory& directory, const TiffStripTable& strips, PageInfo& page, ProgressRecord& progress)
        : m_directory(directory), m_strips(strips), m_page(page), m_progress(progress), m_segments(directory.file),
          m_pageRow(*page.frame, LockFlags::Write)
    {
        workspace = JpegWorkspaceFor(page);
    }

    ResultCode DecodeStrips()
    {
        // Too few strips for the page are damage from the outset, even if each one present decodes
        // well.
        m_damaged = m_strips.entries.Count() < m_strips.perPlane;
        ResultCode lastFailure = kOk;
        bool needsTables = true;
        for (const TiffStripEntry& strip : m_strips.entries)
        {
            RETURN_IF_FAILED(TiffStepProgress(m_progress, kTiffStripUnits));
            m_segments.Clear();
            // The decompressor keeps its tables from strip to strip, so they are fed only to a
            // fresh one: at the start, and after a failure.
            if (needsTables)
            {
                RETURN_IF_FAILED(InitDecompress());
                AddWithTables(strip);
            }
            else
            {
                m_segments.AddRun(strip.offset, strip.byteCount);
            }
            BeginArea(strip.rect, m_directory.info.tileLength);
            const ResultCode result = DecodeStrip(KeepsSourceColour(m_directory.info), JpegDecodeMode::RgbOrCmyk);
            // This ends the page only for a failure of the page, the progress or the segments. Bad
            // data in one strip is left in `result`, and the next strip is still tried.
            RETURN_IF_FAILED(EndArea());

            // A failure takes the decompressor with it, and so the tables.
            needsTables = Failed(result);
            if (needsTables)
                lastFailure = result;
        }
        return Outcome(lastFailure);
    }

    ResultCode DecodeOldStyle()
    {
        RETURN_IF_FAILED(TiffJpeg_BuildOldJpegStream(m_directory, m_strips, m_segments));
        BeginArea(m_page.Bounds(), m_page.Height());
        // Readers of these files repeat the colours of a block, and must when strips come one at a time, so a page
        // looks the same whether its strips restart or not.
        smoothChroma = false;
        // Both entries must be present for the strips to be decoded as separate runs of the codec.
        const bool restarts =
            m_directory.Scalar(TiffTag::JpegStripsRestart) && m_directory.Scalar(TiffTag::JpegInterchangeFormat);
        // Where the file gives its own ranges, the codec leaves YCbCr alone and the pixel reader
        // converts it.
        m_keepsYCbCr = TiffOldJpegRangesOf(m_directory).has_value();
        const auto decode = [&](int32_t rows) { return Decode(JpegDecodeMode::RgbOrCmyk, rows, m_keepsYCbCr); };
        ResultCode result = kOk;
        // All strips but the last are asked for by their height, and the call below takes the
        // remainder. Three strips of 16, 16 and 8 rows give two calls for 16 rows and one for the
        // rest. Any result but kOk stops the sequence, warnings included.
        for (uint32_t i = 0; restarts && result == kOk && i + 1 < m_strips.entries.Count(); ++i)
            result = decode(static_cast<int32_t>(RectHeight(m_strips.entries[i].rect)));
        if (result == kOk)
            result = decode(kAllRows);
        RETURN_IF_FAILED(EndArea());
        return Outcome(result);
    }

    uint32_t Read(MutableByteSpan buffer) override { return m_segments.Read(buffer); }

    // Rows below the picture are let through as far as a tile can have them, which keeps the decompressor alive.
    void PutPixels(ByteSpan row) override
    {
        // Leaving the codec's callback takes an exception. m_failure stays kOk here, so surplus
        // rows do not count as a failure of the page.
        if (m_rowsDone >= m_rowLimit)
            throw JpegError{};
        // Rows below the area are counted but not written. For a tile of 256 rows of which 100 lie
        // in the picture, 156 pass through here unused.
        if (m_rowsDone < RectHeight(m_area))
            m_failure = PutRow(row);
        if (Failed(m_failure))
            throw JpegError{m_failure};
        ++m_rowsDone;
    }

private:
    // The tables and the strip make one datastream, without the EOI and the SOI between them.
    void AddWithTables(const TiffStripEntry& strip)
    {
        // With tables, the last two bytes of their datastream and the first two of the strip are
        // left out, so that the decoder sees one image: tables of 574 bytes contribute 572. An
        // entry of four bytes or fewer can hold only the two markers and counts as absent.
        const TiffTagEntry* tables = TiffDirectory_FindEntry(m_directory, TiffTag::JpegTables);
        uint32_t skipped = std::min(jpeg::kMarkerBytes, strip.byteCount);
        if (tables && tables->count > 2 * jpeg::kMarkerBytes)
            m_segments.AddRun(tables->value, tables->count - jpeg::kMarkerBytes);
        else if (m_segments.HasStartOfImage(strip.offset))
            skipped = 0;
        else if (!m_segments.HasStartOfImage(uint64_t{strip.offset} + skipped))
            m_segments.AddBytes(jpeg::kStartOfImage);
        m_segments.AddRun(uint64_t{strip.offset} + skipped, strip.byteCount - skipped);
    }

    void BeginArea(const Rect& area, uint32_t rowLimit)
    {
        m_area = area;
        m_rowLimit = rowLimit;
        m_rowsDone = 0;
    }

    ResultCode EndArea()
    {
        // Damage accumulates over all areas. It covers missing rows and segments that ran out
        // before the codec was done.
        m_damaged = m_damaged || m_rowsDone < RectHeight(m_area) || m_segments.RanDry();
        RETURN_IF_FAILED(m_segments.Status());
        return m_failure;
    }

    ResultCode Outcome(ResultCode codecResult) const
    {
        // m_components is still 0 if no row was ever converted. Then there is nothing to keep, and
        // the codec's failure is the answer. Otherwise the page stands, with a warning if it was
        // damaged.
        if (Failed(codecResult) && m_components == 0)
            return codecResult;
        return m_damaged ? kTiffStreamDamaged : kOk;
    }

    ResultCode PutRow(ByteSpan row)
    {
        RETURN_IF_FAILED(TiffStepProgress(m_progress, kTiffRowUnits));
        // The number of components follows from the row itself: 300 bytes for 100 columns make 3.
        // The conversion is set up again only when that number changes, as it may between strips.
        if (const auto components = static_cast<uint32_t>(row.size() / width); components != m_components)
            RETURN_IF_FAILED(ChooseConversion(components));

        Rect place = RowOf(m_area, m_area.top + static_cast<int32_t>(m_rowsDone));
        // A datastream narrower than its area fills just the left columns, and reading `row`
        // further would pass its end. A wider one is cut off at the area's edge.
        if (width < RectWidth(place))
        {
            place.right = place.left + static_cast<int32_t>(width);
            m_damaged = true;
        }
        RETURN_IF_FAILED(m_pageRow.MoveTo(place));
        if (m_spreadGrey)
            m_spreadGrey(m_pageRow.data, row.data(), RectWidth(place), 0, nullptr);
        else
            m_pixels.Convert(m_pageRow.data, row.data(), place);
        // The swap works on the page's pixels, so it comes after the conversion and before the row
        // is unlocked.
        if (m_pixels.PendingSteps() == TiffDirectoryFlags::SwapRedAndBlue)
            ReorderChannels(m_pageRow.data, RectWidth(place), BytesPerPixel(m_page.format), PageOpCode::SwapBlueRed);
        return m_pageRow.Unlock();
    }

    ResultCode ChooseConversion(uint32_t components)
    {
        const TiffImageInfo delivered = DeliveredInfo(m_directory.info, components, m_keepsYCbCr);
        const PixelFormat format = TiffImageInfo_PixelFormat(delivered);
        // The page's format is fixed before any data is seen. Rows that would give another one are
        // refused, except grey ones for a true colour page, whose value is spread over the
        // channels.
        const bool greyForColour = components == 1 && format == PixelFormat::Gray && IsTrueColour(m_page.format);
        if (format != m_page.format && !greyForColour)
            return kTiffUnsupportedColourSpace;
        RETURN_IF_FAILED(m_pixels.Init(m_directory, delivered));
        m_spreadGrey = greyForColour ? SelectRowConverter(m_page.format, format) : nullptr;
        // Inversion is not done row by row here. The flag passes it on through the directory.
        m_directory.flags |= m_pixels.PendingSteps() & TiffDirectoryFlags::Invert;
        m_components = components;
        return kOk;
    }

    TiffDirectory& m_directory;
    const TiffStripTable& m_strips;
    PageInfo& m_page;
    ProgressRecord& m_progress;
    TiffJpegSegments m_segments;
    MovingLock m_pageRow;

    bool m_keepsYCbCr = false; // the codec converts the full range only
    uint32_t m_components = 0; // that the conversion is set up for; 0 until the first row
    TiffPixelReader m_pixels;
    RowConverter m_spreadGrey = nullptr;

    Rect m_area;
    uint32_t m_rowLimit = 0;
    uint32_t m_rowsDone = 0;
    bool m_damaged = false;
    ResultCode m_failure = kOk; // of the page, as against the data
};

} // namespace

ResultCode TiffDirectory_DecodeJpeg(TiffDirectory& directory, const TiffStripTable& strips, PageInfo& page,
                                    ProgressRecord& progress)
{
    // A missing entry counts as baseline.
    if (directory.Scalar(TiffTag::JpegProc).value_or(kTiffBaselineJpeg) != kTiffBaselineJpeg)
        return kTiffUnsupportedCompression;
    if (directory.info.photometric == TiffPhotometric::ColourFilterArray)
        return kTiffUnsupportedColourSpace;
    TiffBeginProgress(progress, strips.progressTotal);
    TiffJpegCodec codec(directory, strips, page, progress);
    return directory.info.compression == TiffCompression::Jpeg ? codec.DecodeStrips() : codec.DecodeOldStyle();
}
