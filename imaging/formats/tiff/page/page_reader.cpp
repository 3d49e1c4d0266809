#include "imaging/formats/tiff/page/page_reader.h"

#include "codecs/fax/reverse_bits.h"
#include "imaging/formats/standard/page_rows.h"
#include "imaging/formats/tiff/compression/predictor.h"
#include "imaging/formats/tiff/compression/tiff_codec.h"
#include "imaging/formats/tiff/jpeg/jpeg_reader.h"
#include "imaging/formats/tiff/page/page_description.h"
#include "imaging/formats/tiff/pixels/pixel_reader.h"
#include "imaging/formats/tiff/structure/value_reader.h"
#include "imaging/pixels/rows.h"

namespace
{

constexpr uint32_t kChunkBytes = 65536;

// The most that a strip's data, or its rows, may hold for a codec to be given them whole.
constexpr uint64_t kMostWholeStripBytes = 4 << 20;

// Delivers the rows of one plane, strip after strip.
class PlaneReader
{
public:
    ResultCode Init(const TiffDirectory& directory)
    {
        m_directory = &directory;
        return TiffCodec_CreateDecoder(directory, m_codec);
    }

    // The strip's rows are `rowBytes` long, and `rows` of them lie in the picture.
    ResultCode BeginStrip(const TiffStripEntry& strip, uint32_t rowBytes, uint32_t rows)
    {
        const uint64_t storedBytes = uint64_t{rowBytes} * m_directory->info.tileLength;
        const bool whole =
            m_codec->DecodesWholeStrips() && std::max<uint64_t>(strip.byteCount, storedBytes) <= kMostWholeStripBytes;
        const uint32_t wanted = whole ? strip.byteCount : std::min(strip.byteCount, kChunkBytes);
        RETURN_IF_FAILED(TiffOutOfMemoryUnless(wanted <= m_chunk.Count() || m_chunk.Resize(wanted)));
        m_data.emplace(m_directory->file, strip.offset, strip.byteCount, m_chunk.Span());
        if (!whole)
        {
            RETURN_IF_FAILED(m_codec->BeginStrip());
            return Refill();
        }
        const ResultCode filled = Refill();
        RETURN_IF_FAILED(filled);
        RETURN_IF_FAILED(m_codec->BeginWholeStrip(m_input, size_t{rowBytes} * rows, static_cast<size_t>(storedBytes)));
        return filled;
    }

    // Whether the codec decodes the strip whole into `rowBytes` bytes of rows, which are then at hand in place.
    bool DecodesWhole(const TiffStripEntry& strip, uint64_t rowBytes) const
    {
        return m_codec->DecodesWholeStrips() && std::max<uint64_t>(strip.byteCount, rowBytes) <= kMostWholeStripBytes;
    }

    // Decodes the strip straight into `rows`, which DecodesWhole accepts, and answers whether its data allowed that.
    ResultCode DecodeWholeStrip(const TiffStripEntry& strip, MutableByteSpan rows, bool& decoded)
    {
        decoded = false;
        ByteSpan data;
        RETURN_IF_FAILED(TakeWholeStrip(strip, data));
        decoded = !data.empty() && m_codec->DecodeWholeStrip(data, rows);
        return kOk;
    }

    // Any answer but kOk ends the strip.
    ResultCode ReadRow(MutableByteSpan row)
    {
        ResultCode result = m_codec->Decode(row, m_input);
        while (result == kTiffNeedInput && (result = Refill()) == kOk)
            result = m_codec->Decode(row, m_input);
        return result;
    }

    ResultCode EndStrip() { return m_codec->EndStrip(); }

    bool DecodesRowPieces() const { return m_codec->DecodesRowPieces(); }

private:
    // `data` is empty where the file holds none of the strip. Where the file is in memory and the bits of its bytes are
    // in order, the data is not copied.
    ResultCode TakeWholeStrip(const TiffStripEntry& strip, ByteSpan& data)
    {
        if (!m_directory->info.lowBitFirst)
        {
            if (const std::optional<ByteSpan> held = m_directory->file.InPlace(strip.offset, strip.byteCount))
            {
                data = *held;
                return kOk;
            }
        }
        RETURN_IF_FAILED(TiffOutOfMemoryUnless(strip.byteCount <= m_chunk.Count() || m_chunk.Resize(strip.byteCount)));
        m_data.emplace(m_directory->file, strip.offset, strip.byteCount, m_chunk.Span());
        const ResultCode filled = Refill();
        RETURN_IF_FAILED(filled);
        data = filled == kOk ? m_input : ByteSpan{};
        return kOk;
    }

    ResultCode Refill()
    {
        MutableByteSpan chunk;
        RETURN_IF_FAILED(m_data->Next(chunk));
        if (m_directory->info.lowBitFirst)
            ReverseBitsTable(chunk.data(), chunk);
        m_input = chunk;
        return chunk.empty() ? kTiffStreamDamaged : kOk;
    }

    const TiffDirectory* m_directory = nullptr;
    Owned<TiffCodec> m_codec;
    ByteBuffer m_chunk;
    std::optional<TiffValueReader> m_data;
    ByteSpan m_input;
};

class StripReader
{
public:
    StripReader(TiffDirectory& directory, const TiffStripTable& strips, CFrameBuffer& frame, ProgressRecord& progress)
        : m_directory(directory), m_strips(strips), m_progress(progress), m_frame(frame)
    {
    }

    ResultCode Init()
    {
        RETURN_IF_FAILED(m_planes[0].Init(m_directory));
        RETURN_IF_FAILED(m_pixels.Init(m_directory, m_directory.info));
        RETURN_IF_FAILED(TiffPredictor_Setup(m_directory, m_predictor));
        for (PlaneReader& plane : Planes().subspan(1))
            RETURN_IF_FAILED(plane.Init(m_directory));
        TiffDirectoryFlags pending = m_pixels.PendingSteps();
        // Differencing carries each pixel into the next, so its rows are undone whole.
        m_readsPieces = Planes().size() == 1 && m_pixels.IsCopy() && !m_predictor && m_planes[0].DecodesRowPieces();
        if (HasFlag(pending, TiffDirectoryFlags::SwapRedAndBlue) && m_pixels.IsCopy())
        {
            // Red and blue are swapped in the pass that undoes the predictor, not over the whole page after it.
            if (const TiffStep swapping = TiffPredictor_WithSwap(m_directory.info, m_predictor))
            {
                m_predictor = swapping;
                pending &= ~TiffDirectoryFlags::SwapRedAndBlue;
            }
        }
        m_directory.flags |= pending;
        return kOk;
    }

    ResultCode ReadAll()
    {
        TiffBeginProgress(m_progress, m_strips.progressTotal);
        const uint32_t lastPlane = m_pixels.PlaneCount() - 1;
        ResultCode answer = kOk;
        for (uint32_t index = 0; index < m_strips.perPlane; ++index)
        {
            if (!FindStrip(index, lastPlane))
                return kTiffStreamDamaged;
            RETURN_IF_FAILED(Step(kTiffStripUnits));
            const ResultCode result = ReadStrip(index);
            RETURN_IF_FAILED(result);
            if (result != kOk)
                answer = kTiffStreamDamaged;
        }
        return answer;
    }

private:
    std::span<PlaneReader> Planes() { return std::span(m_planes).first(m_pixels.PlaneCount()); }
    ResultCode Step(uint32_t units) { return TiffStepProgress(m_progress, units * m_directory.info.Planes()); }

    const TiffStripEntry* FindStrip(uint32_t index, uint32_t plane) const
    {
        const auto start = CheckedProduct(m_strips.perPlane, m_pixels.SampleOfPlane(plane));
        const uint64_t place = plane == 0 ? index : uint64_t{start.value_or(UINT32_MAX)} + index;
        return place < m_strips.entries.Count() ? &m_strips.entries[static_cast<size_t>(place)] : nullptr;
    }

    ResultCode ReadStrip(uint32_t index)
    {
        bool decoded = false;
        if (DecodesInPlace(index))
            RETURN_IF_FAILED(ReadStripInPlace(index, decoded));
        if (decoded)
            return kOk;
        ResultCode result = kOk;
        const Rect& rect = m_strips.entries[index].rect;
        for (uint32_t plane = 0; result == kOk && plane < Planes().size(); ++plane)
            result = m_planes[plane].BeginStrip(*FindStrip(index, plane), m_pixels.PlaneBytes(), RectHeight(rect));
        // A band of the page's window at a time: a strip can claim far more rows than memory holds, and a lock a row
        // would cost a call of the frame buffer, or of the system, for each of them.
        const auto bandRows = static_cast<int32_t>(std::max(m_frame.MaxRows(), 1U));
        const uint32_t pieceColumns = RowPieceColumns(rect);
        for (int32_t top = rect.top, rows = 0; result == kOk && top < rect.bottom; top += rows)
        {
            rows = pieceColumns != 0 ? 1 : std::min(bandRows, rect.bottom - top);
            result = pieceColumns != 0 ? ReadRowInPieces(rect, top, pieceColumns)
                                       : ReadBand({rect.left, top, rect.right, top + rows});
        }
        for (uint32_t plane = 0; result == kOk && plane < Planes().size(); ++plane)
            result = m_planes[plane].EndStrip();
        return result;
    }

    // A strip of whole rows that follow each other in memory is decoded straight into them, where its codec does
    // that. The choice is made before anything is locked: a page in a file would have to hold the whole strip.
    bool DecodesInPlace(uint32_t index)
    {
        const Rect& rect = m_strips.entries[index].rect;
        const uint32_t rowBytes = m_pixels.PlaneBytes();
        return Planes().size() == 1 && m_pixels.IsCopy() && !m_frame.IsWindowed() &&
               RectWidth(rect) == m_directory.info.tileWidth && RectWidth(rect) == m_frame.Width() &&
               m_frame.Stride() == static_cast<int32_t>(rowBytes) &&
               m_planes[0].DecodesWhole(m_strips.entries[index], uint64_t{rowBytes} * RectHeight(rect));
    }

    // Rows after a cancelled one stay clear, as they do when rows are read one by one.
    ResultCode ReadStripInPlace(uint32_t index, bool& decoded)
    {
        const Rect& rect = m_strips.entries[index].rect;
        const uint32_t rowBytes = m_pixels.PlaneBytes();
        const auto rows = static_cast<uint32_t>(RectHeight(rect));
        ScopedFrameLock lock;
        RETURN_IF_FAILED(lock.LockRect(m_frame, rect, LockFlags::Write));
        const MutableByteSpan strip(lock.data, size_t{rowBytes} * rows);
        RETURN_IF_FAILED(m_planes[0].DecodeWholeStrip(m_strips.entries[index], strip, decoded));
        if (!decoded)
        {
            std::memset(strip.data(), 0, strip.size());
            return lock.Unlock();
        }
        for (uint32_t y = 0; y < rows; ++y)
        {
            const MutableByteSpan row = strip.subspan(size_t{rowBytes} * y, rowBytes);
            if (const ResultCode stepped = Step(kTiffRowUnits); Failed(stepped))
            {
                std::memset(row.data(), 0, strip.size() - size_t{rowBytes} * y);
                return stepped;
            }
            if (m_predictor)
                m_predictor(row);
        }
        return lock.Unlock();
    }

    // The columns of each lock where a row of the strip is wider than one lock should be, as in a picture of millions
    // of columns and one row; 0 where whole rows are locked. Pieces start on whole pixels.
    uint32_t RowPieceColumns(const Rect& rect) const
    {
        const auto width = static_cast<uint32_t>(RectWidth(rect));
        const uint32_t most = m_frame.MaxColumns(1);
        const bool whole = most >= width || width != m_directory.info.tileWidth;
        return m_readsPieces && !whole && m_pixels.PlaneBytes() % width == 0 ? most : 0;
    }

    // One row, a piece of columns at a time, each decoded straight into its lock. A row that breaks off is cleared
    // whole, as it is when it is read at once.
    ResultCode ReadRowInPieces(const Rect& strip, int32_t y, uint32_t columns)
    {
        RETURN_IF_FAILED(Step(kTiffRowUnits));
        const uint32_t pixelBytes = m_pixels.PlaneBytes() / static_cast<uint32_t>(RectWidth(strip));
        ResultCode result = kOk;
        for (int32_t left = strip.left; result == kOk && left < strip.right; left += static_cast<int32_t>(columns))
        {
            const Rect piece{left, y, std::min(left + static_cast<int32_t>(columns), strip.right), y + 1};
            ScopedFrameLock lock;
            RETURN_IF_FAILED(lock.LockRect(m_frame, piece, LockFlags::Write));
            const MutableByteSpan pixels(lock.data, size_t{pixelBytes} * static_cast<uint32_t>(RectWidth(piece)));
            result = m_planes[0].ReadRow(pixels);
            const bool usable = result == kOk || result == kTiffEndOfData;
            if (!usable)
                std::ranges::fill(pixels, 0);
            else if (m_predictor)
                m_predictor(pixels); // only a swap of red and blue, pixel by pixel
            RETURN_IF_FAILED(lock.Unlock());
            if (!usable)
                RETURN_IF_FAILED(m_frame.ClearRows(static_cast<uint32_t>(y), static_cast<uint32_t>(y) + 1));
        }
        return result;
    }

    // Stops at the first row that is not kOk. A row that the data ends in with an end code is kept; one that just
    // breaks off is not. Rows that no data reached stay clear.
    ResultCode ReadBand(const Rect& band)
    {
        const bool direct = m_pixels.IsCopy() && RectWidth(band) == m_directory.info.tileWidth;
        const size_t sourceBytes = size_t{m_pixels.PlaneBytes()} * m_pixels.PlaneCount();
        if (!direct)
            RETURN_IF_FAILED(TiffOutOfMemoryUnless(m_source.Count() == sourceBytes || m_source.Resize(sourceBytes)));
        ScopedFrameLock lock;
        RETURN_IF_FAILED(lock.LockRect(m_frame, band, LockFlags::Write));
        ResultCode result = kOk;
        for (int32_t y = band.top; result == kOk && y < band.bottom; ++y)
        {
            RETURN_IF_FAILED(Step(kTiffRowUnits));
            uint8_t* row = lock.data + ptrdiff_t{lock.stride} * (y - band.top);
            result = DecodePlanes(direct ? row : m_source.Data());
            const bool usable = result == kOk || result == kTiffEndOfData;
            if (direct && !usable)
                std::memset(row, 0, m_pixels.PlaneBytes());
            if (!direct && usable)
                m_pixels.Convert(row, m_source.Data(), RowOf(band, y));
        }
        RETURN_IF_FAILED(lock.Unlock());
        return result;
    }

    ResultCode DecodePlanes(uint8_t* target)
    {
        ResultCode answer = kOk;
        for (PlaneReader& plane : Planes())
        {
            const MutableByteSpan row(target, m_pixels.PlaneBytes());
            const ResultCode result = plane.ReadRow(row);
            if (result == kTiffEndOfData)
                answer = result;
            else if (result != kOk)
                return result;
            if (m_predictor)
                m_predictor(row);
            target += row.size();
        }
        return answer;
    }

    TiffDirectory& m_directory;
    const TiffStripTable& m_strips;
    ProgressRecord& m_progress;
    CFrameBuffer& m_frame;
    TiffPixelReader m_pixels;
    TiffStep m_predictor = nullptr;
    bool m_readsPieces = false; // rows wider than a lock may be read a piece at a time
    PlaneReader m_planes[TiffPixelReader::kMaxPlanes];
    ByteBuffer m_source;
};

} // namespace

ResultCode TiffDirectory_Decode(TiffDirectory& directory, PageInfo& page, ProgressRecord& progress)
{
    if (!directory.Has(TiffDirectoryFlags::Parsed))
        RETURN_IF_FAILED(TiffDirectory_Describe(directory, page));
    const TiffImageInfo& info = directory.info;
    if (!HoldsPixels(page, TiffImageInfo_PixelFormat(info), info.width, info.length))
        return kTiffInvalidArgument;

    TiffStripTable strips;
    if (const ResultCode result = TiffDirectory_BuildStrips(directory, strips); result != kOk)
        return result;
    StripReader reader(directory, strips, *page.frame, progress);
    const ResultCode ready = reader.Init();
    if (ready == kTiffIncorrectCodingScheme && !info.planar)
        return TiffDirectory_DecodeJpeg(directory, strips, page, progress);
    RETURN_IF_FAILED(ready);
    return reader.ReadAll();
}
