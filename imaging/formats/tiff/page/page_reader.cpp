#include "imaging/formats/tiff/page/page_reader.h"

#include "codecs/fax/reverse_bits.h"
#include "foundation/bytes.h"
#include "foundation/progress.h"
#include "imaging/formats/standard/page_rows.h"
#include "imaging/formats/tiff/compression/predictor.h"
#include "imaging/formats/tiff/compression/tiff_codec.h"
#include "imaging/formats/tiff/jpeg/jpeg_reader.h"
#include "imaging/formats/tiff/page/page_description.h"
#include "imaging/formats/tiff/pixels/pixel_reader.h"
#include "imaging/formats/tiff/structure/value_reader.h"
#include "imaging/pixels/channels.h"
#include "imaging/pixels/rows.h"

namespace
{

constexpr uint32_t kChunkBytes = 65536;

// The most that a strip's data, or its rows, may hold for a codec to be given them whole.
constexpr uint64_t kMostWholeStripBytes = 4 << 20;

// The most that a row wider than the page's window may hold, in its decoded planes and its page row together, where
// its coding gives it only whole.
constexpr uint64_t kMostHeldRowBytes = 32 << 20;

// A pixel, or a sample of one plane, of the widest layout whose differencing is undone: six samples of 16 bits.
constexpr size_t kMostCarriedBytes = 12;

// Rows of at most this many bytes, in all their planes, are decoded a group at a time, in one call of the codec: the
// call and the bookkeeping of a row would cost more than such a row. Longer rows are decoded one by one, each undone
// and placed while it is in the cache.
constexpr uint32_t kMostGroupedRowBytes = 512;

// What a group of such rows holds at most, in all its planes: a buffer that stays in the cache while its rows are
// undone and placed.
constexpr uint32_t kMostGroupBytes = 65536;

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
            RETURN_IF_FAILED(m_codec->BeginStripOf(uint64_t{rowBytes} * rows));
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

    // A piece of a row that ends `rowLeft` bytes from the piece's start.
    ResultCode ReadPiece(MutableByteSpan piece, size_t rowLeft)
    {
        ResultCode result = m_codec->DecodePiece(piece, rowLeft, m_input);
        while (result == kTiffNeedInput && (result = Refill()) == kOk)
            result = m_codec->DecodePiece(piece, rowLeft, m_input);
        return result;
    }

    // A group of whole rows of `rowBytes`, in one call of a codec that takes them so. Where the answer is not kOk,
    // `reached` is the row of the group that the data stopped in.
    ResultCode ReadRows(MutableByteSpan rows, uint32_t rowBytes, uint32_t& reached)
    {
        ResultCode result = m_codec->DecodeRows(rows, rowBytes, m_input);
        while (result == kTiffNeedInput && (result = Refill()) == kOk)
            result = m_codec->DecodeRows(rows, rowBytes, m_input);
        reached = rows.size() == rowBytes ? 0 : static_cast<uint32_t>(m_codec->DecodedBytes() / rowBytes);
        return result;
    }

    ResultCode EndStrip() { return m_codec->EndStrip(); }

    bool DecodesRowPieces() const { return m_codec->DecodesRowPieces(); }
    bool DecodesRowGroups() const { return m_codec->DecodesRowGroups(); }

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
        RETURN_IF_FAILED(TiffPredictor_Setup(m_directory, m_undo));
        m_predictor = m_undo;
        for (PlaneReader& plane : Planes().subspan(1))
            RETURN_IF_FAILED(plane.Init(m_directory));
        TiffDirectoryFlags pending = m_pixels.PendingSteps();
        if (HasFlag(pending, TiffDirectoryFlags::SwapRedAndBlue) && m_pixels.IsCopy())
        {
            // Red and blue are swapped in the pass that undoes the predictor, not over the whole page after it.
            if (const TiffStep swapping = TiffPredictor_WithSwap(m_directory.info, m_predictor))
            {
                m_predictor = swapping;
                m_swap = TiffPredictor_WithSwap(m_directory.info, nullptr);
                pending &= ~TiffDirectoryFlags::SwapRedAndBlue;
            }
        }
        if (HasFlag(pending, TiffDirectoryFlags::SwapRedAndBlue) && !m_pixels.IsCopy())
        {
            // Converted rows are swapped as they are stored, not over the whole page after it.
            m_swapsConverted = true;
            pending &= ~TiffDirectoryFlags::SwapRedAndBlue;
        }
        m_directory.flags |= pending;
        // Rows that the orientation puts upside down are stored in their place, not moved there after every one of
        // them is stored.
        m_flipsRows = m_directory.info.StartsAtBottom();
        if (m_flipsRows)
            m_directory.flags |= TiffDirectoryFlags::RowsFlipped;
        else
            m_directory.flags &= ~TiffDirectoryFlags::RowsFlipped;
        m_readsPieces = m_planes[0].DecodesRowPieces() && CarriesAcrossPieces();
        m_groupRows = GroupRows();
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
        if (result == kOk && pieceColumns == 0)
            result = CanHoldRow(rect);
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
        return Planes().size() == 1 && m_pixels.IsCopy() && !m_frame.IsWindowed() && !m_flipsRows &&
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
        const uint32_t rowsPerStep = RowsPerStep();
        for (uint32_t y = 0, group = 0; y < rows; y += group)
        {
            group = std::min(rowsPerStep, rows - y);
            if (const ResultCode stepped = Step(kTiffRowUnits * group); Failed(stepped))
            {
                std::memset(strip.data() + size_t{rowBytes} * y, 0, strip.size() - size_t{rowBytes} * y);
                return stepped;
            }
            for (uint32_t row = y; m_predictor && row < y + group; ++row)
                m_predictor(strip.subspan(size_t{rowBytes} * row, rowBytes));
        }
        return lock.Unlock();
    }

    // The rows of a progress step: as many as hold the pixels that Progress_BeginRows reports by, or one, since a step
    // for each short row would cost more than the row.
    uint32_t RowsPerStep() const
    {
        return std::max(kPixelsPerRowReport / std::max(m_directory.info.tileWidth, 1U), 1U);
    }

    // The rows decoded at once, which are also those of a progress step: one, but for short rows that the codec takes
    // in groups.
    uint32_t GroupRows() const
    {
        const uint64_t rowBytes = uint64_t{m_pixels.PlaneBytes()} * m_pixels.PlaneCount();
        if (!m_planes[0].DecodesRowGroups() || rowBytes == 0 || rowBytes > kMostGroupedRowBytes)
            return 1;
        return std::max(std::min(RowsPerStep(), static_cast<uint32_t>(kMostGroupBytes / rowBytes)), 1U);
    }

    // Differencing carries the last pixel of a piece into the next one, which must then start on a whole pixel.
    bool CarriesAcrossPieces() const
    {
        const uint32_t carried = CarriedBytes();
        return !m_undo || (carried != 0 && carried <= kMostCarriedBytes &&
                           m_pixels.PieceBytes(m_pixels.PieceAlignment()) % carried == 0);
    }

    // The pixel, or the sample of one plane, that differencing works on; whole bytes, as it is only undone for those.
    uint32_t CarriedBytes() const
    {
        const TiffImageInfo& info = m_directory.info;
        return (info.planar ? info.bitsPerSample : info.bitsPerPixel) / 8;
    }

    // The columns of each lock where a row of the strip is wider than one lock should be, as in a picture of millions
    // of columns and one row, or than its decoded planes should take beside the page where they are converted or cut
    // from a tile that stands out of the picture; 0 where whole rows are locked.
    uint32_t RowPieceColumns(const Rect& rect) const
    {
        const auto width = static_cast<uint32_t>(RectWidth(rect));
        if (!m_readsPieces)
            return 0;
        uint32_t most = m_frame.MaxColumns(1);
        const bool buffered = IsConverted() || width != m_directory.info.tileWidth;
        const uint64_t sourceBytes = uint64_t{m_pixels.PlaneBytes()} * m_pixels.PlaneCount();
        if (buffered && sourceBytes > kMostWholeStripBytes)
            most = std::min(most, static_cast<uint32_t>(kMostWholeStripBytes * width / sourceBytes));
        if (most >= width)
            return 0;
        const uint32_t alignment = m_pixels.PieceAlignment();
        return std::max(most / alignment, 1U) * alignment;
    }

    // Where a row must be decoded whole, its planes, and its page row where that is wider than the window, are held
    // beside the page only within a bound.
    ResultCode CanHoldRow(const Rect& rect) const
    {
        const auto width = static_cast<uint32_t>(RectWidth(rect));
        const bool converted = IsConverted() || width != m_directory.info.tileWidth;
        const uint64_t source = converted ? uint64_t{m_pixels.PlaneBytes()} * m_pixels.PlaneCount() : 0;
        const uint64_t page = m_frame.MaxColumns(1) < width ? PackedBytes(width, m_frame.BitsPerPixel()) : 0;
        return TiffOutOfMemoryUnless(source + page <= kMostHeldRowBytes);
    }

    // Where the page holds the picture's row `y`, and the rows of `rect`.
    int32_t PageRow(int32_t y) const { return m_flipsRows ? static_cast<int32_t>(m_frame.Height()) - 1 - y : y; }
    Rect PageRect(const Rect& rect) const
    {
        return m_flipsRows ? Rect{rect.left, PageRow(rect.bottom - 1), rect.right, PageRow(rect.top) + 1} : rect;
    }

    // The rows are decoded into a buffer beside the page.
    bool IsConverted() const { return m_pixels.PlaneCount() > 1 || !m_pixels.IsCopy(); }

    // One row, a piece of columns at a time, each decoded straight into its lock where it needs no conversion. A row
    // that breaks off is cleared whole, as it is when it is read at once.
    ResultCode ReadRowInPieces(const Rect& strip, int32_t y, uint32_t columns)
    {
        RETURN_IF_FAILED(Step(kTiffRowUnits));
        const bool direct = Planes().size() == 1 && m_pixels.IsCopy();
        const auto mostBytes = static_cast<size_t>(m_pixels.PieceBytes(columns));
        const size_t sourceBytes = mostBytes * Planes().size();
        const bool overhangs = RectWidth(strip) != m_directory.info.tileWidth;
        if (!direct || overhangs)
            RETURN_IF_FAILED(TiffOutOfMemoryUnless(m_source.Count() >= sourceBytes || m_source.Resize(sourceBytes)));
        for (std::array<uint8_t, 2 * kMostCarriedBytes>& carried : m_carried)
            carried.fill(0);
        std::ranges::fill(m_ended, false);

        // A plane whose data ends with an end code gives zeros for the rest of the row, which are undone and
        // converted as those of a whole row are.
        uint64_t rowLeft = m_pixels.PlaneBytes();
        ResultCode result = kOk;
        for (int32_t left = strip.left; (result == kOk || result == kTiffEndOfData) && left < strip.right;
             left += static_cast<int32_t>(columns))
        {
            const Rect piece{left, PageRow(y), std::min(left + static_cast<int32_t>(columns), strip.right),
                             PageRow(y) + 1};
            const auto pieceBytes = static_cast<uint32_t>(m_pixels.PieceBytes(static_cast<uint32_t>(RectWidth(piece))));
            ScopedFrameLock lock;
            RETURN_IF_FAILED(lock.LockRect(m_frame, piece, LockFlags::Write));
            uint8_t* const source = direct ? lock.data : m_source.Data();
            if (const ResultCode decoded = DecodePieces(source, pieceBytes, static_cast<size_t>(rowLeft));
                decoded != kOk)
                result = decoded;
            const bool usable = result == kOk || result == kTiffEndOfData;
            if (!usable)
                std::memset(lock.data, 0, PackedBytes(static_cast<uint32_t>(RectWidth(piece)), m_frame.BitsPerPixel()));
            else if (!direct)
            {
                m_pixels.ConvertPiece(lock.data, source, piece, pieceBytes);
                SwapConverted(lock.data, piece);
            }
            RETURN_IF_FAILED(lock.Unlock());
            if (!usable)
                RETURN_IF_FAILED(
                    m_frame.ClearRows(static_cast<uint32_t>(piece.top), static_cast<uint32_t>(piece.bottom)));
            rowLeft -= pieceBytes;
        }
        return result == kOk ? SkipOverhang(static_cast<size_t>(rowLeft)) : result;
    }

    // The columns of a tile that lie beyond the picture, in pieces of the source buffer.
    ResultCode SkipOverhang(size_t rowLeft)
    {
        const size_t most = m_source.Count() / Planes().size();
        for (size_t bytes = 0; rowLeft != 0; rowLeft -= bytes)
        {
            bytes = std::min(rowLeft, most);
            for (PlaneReader& plane : Planes())
            {
                const ResultCode result = plane.ReadPiece({m_source.Data(), bytes}, rowLeft);
                if (result != kOk)
                    return result;
            }
        }
        return kOk;
    }

    // Each plane's piece of `pieceBytes` follows the one before, as DecodeGroup lays out groups of rows.
    ResultCode DecodePieces(uint8_t* target, uint32_t pieceBytes, size_t rowLeft)
    {
        ResultCode answer = kOk;
        for (uint32_t plane = 0; plane < Planes().size(); ++plane)
        {
            const MutableByteSpan piece(target + size_t{pieceBytes} * plane, pieceBytes);
            if (m_ended[plane])
                std::ranges::fill(piece, 0);
            const ResultCode result = m_ended[plane] ? kTiffEndOfData : m_planes[plane].ReadPiece(piece, rowLeft);
            if (result == kTiffEndOfData)
                answer = result;
            else if (result != kOk)
                return result;
            m_ended[plane] = result == kTiffEndOfData;
            UndoPiece(piece, m_carried[plane]);
        }
        return answer;
    }

    // `carried` holds the last pixel of the piece before, or zero at the row's start, and then this piece's last one:
    // the piece's first pixel is undone behind it, and the rest of the piece behind that.
    void UndoPiece(MutableByteSpan piece, std::array<uint8_t, 2 * kMostCarriedBytes>& carried) const
    {
        if (m_undo)
        {
            const size_t pixel = CarriedBytes();
            std::copy_n(piece.data(), pixel, carried.data() + pixel);
            m_undo({carried.data(), 2 * pixel});
            std::copy_n(carried.data() + pixel, pixel, piece.data());
            m_undo(piece);
            std::copy_n(piece.data() + piece.size() - pixel, pixel, carried.data());
        }
        if (m_swap)
            m_swap(piece);
    }

    // Stops at the first row that is not kOk. A row that the data ends in with an end code is kept; one that just
    // breaks off is not. Rows that no data reached stay clear. Short rows are decoded a group at a time, each plane's
    // rows after those of the plane before, and straight into the page where its rows follow each other there.
    ResultCode ReadBand(const Rect& band)
    {
        const bool direct = m_pixels.IsCopy() && RectWidth(band) == m_directory.info.tileWidth;
        const uint32_t planeBytes = m_pixels.PlaneBytes();
        const auto groupRows = std::min(m_groupRows, static_cast<uint32_t>(RectHeight(band)));
        ScopedFrameLock lock;
        RETURN_IF_FAILED(lock.LockRect(m_frame, PageRect(band), LockFlags::Write));
        // The band's first row, and the step from a row to the next, where the page holds them.
        const ptrdiff_t step = m_flipsRows ? -ptrdiff_t{lock.stride} : ptrdiff_t{lock.stride};
        uint8_t* const bandTop = m_flipsRows ? lock.data + ptrdiff_t{lock.stride} * (RectHeight(band) - 1) : lock.data;
        const bool inPlace = direct && (groupRows == 1 || step == static_cast<ptrdiff_t>(planeBytes));
        const size_t sourceBytes = size_t{planeBytes} * m_pixels.PlaneCount() * groupRows;
        if (!inPlace)
            RETURN_IF_FAILED(TiffOutOfMemoryUnless(m_source.Count() >= sourceBytes || m_source.Resize(sourceBytes)));
        ResultCode result = kOk;
        for (int32_t top = band.top, rows = 0; result == kOk && top < band.bottom; top += rows)
        {
            rows = std::min(static_cast<int32_t>(groupRows), band.bottom - top);
            RETURN_IF_FAILED(Step(kTiffRowUnits * static_cast<uint32_t>(rows)));
            uint8_t* const first = bandTop + step * (top - band.top);
            uint8_t* const source = inPlace ? first : m_source.Data();
            uint32_t usable = 0;
            result = DecodeGroup(source, static_cast<uint32_t>(rows), usable);
            const size_t planeStep = size_t{planeBytes} * static_cast<uint32_t>(rows);
            if (direct && !inPlace)
                CopyRows(first, step, source, planeBytes, planeBytes, usable);
            for (uint32_t y = 0; !direct && y < usable; ++y)
            {
                uint8_t* const row = first + step * y;
                m_pixels.ConvertPiece(row, source + size_t{planeBytes} * y, RowOf(band, top + static_cast<int32_t>(y)),
                                      static_cast<uint32_t>(planeStep));
                SwapConverted(row, band);
            }
            if (direct && usable < static_cast<uint32_t>(rows) && result != kTiffEndOfData)
                std::memset(first + step * usable, 0, planeBytes);
        }
        RETURN_IF_FAILED(lock.Unlock());
        return result;
    }

    // Decodes `rows` rows of each plane into `target`, a plane's rows after those of the plane before, and undoes
    // their differencing. Answers as the rows would one by one: for the first row in which a plane's data stopped,
    // where a break in one plane outweighs an end code in another, with `usable` the rows that the page takes, the one
    // that the data ended in with an end code among them.
    ResultCode DecodeGroup(uint8_t* target, uint32_t rows, uint32_t& usable)
    {
        const uint32_t planeBytes = m_pixels.PlaneBytes();
        const size_t planeStep = size_t{planeBytes} * rows;
        ResultCode answer = kOk;
        uint32_t stopped = rows;
        for (uint32_t plane = 0; plane < Planes().size(); ++plane)
        {
            uint32_t reached = 0;
            const ResultCode result =
                m_planes[plane].ReadRows({target + planeStep * plane, planeStep}, planeBytes, reached);
            const bool breaks = result != kOk && result != kTiffEndOfData;
            if (result != kOk && (reached < stopped || (reached == stopped && breaks)))
            {
                stopped = std::min(reached, rows - 1);
                answer = result;
            }
        }
        usable = answer == kOk ? rows : stopped + (answer == kTiffEndOfData ? 1 : 0);
        for (uint32_t plane = 0; m_predictor && plane < Planes().size(); ++plane)
        {
            for (uint32_t y = 0; y < usable; ++y)
                m_predictor({target + planeStep * plane + size_t{planeBytes} * y, planeBytes});
        }
        return answer;
    }

    void SwapConverted(uint8_t* row, const Rect& place) const
    {
        if (m_swapsConverted)
            ReorderChannels(row, static_cast<uint32_t>(RectWidth(place)), m_frame.BitsPerPixel() / 8,
                            PageOpCode::SwapBlueRed);
    }

    TiffDirectory& m_directory;
    const TiffStripTable& m_strips;
    ProgressRecord& m_progress;
    CFrameBuffer& m_frame;
    TiffPixelReader m_pixels;
    TiffStep m_undo = nullptr;      // undoes the predictor alone
    TiffStep m_predictor = nullptr; // that, and the swap of red and blue where the page leaves it to the reader
    TiffStep m_swap = nullptr;      // the swap alone, where the step above makes it
    bool m_swapsConverted = false;  // converted rows come red first
    bool m_readsPieces = false;     // rows wider than a lock may be read a piece at a time
    uint32_t m_groupRows = 1;       // short rows that the codec decodes at once
    bool m_flipsRows = false;       // the picture's first row is the page's last
    PlaneReader m_planes[TiffPixelReader::kMaxPlanes];
    std::array<uint8_t, 2 * kMostCarriedBytes> m_carried[TiffPixelReader::kMaxPlanes] = {};
    std::array<bool, TiffPixelReader::kMaxPlanes> m_ended = {}; // the plane's data has ended within the row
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
    {
        directory.flags &= ~TiffDirectoryFlags::RowsFlipped;
        return TiffDirectory_DecodeJpeg(directory, strips, page, progress);
    }
    RETURN_IF_FAILED(ready);
    return reader.ReadAll();
}
