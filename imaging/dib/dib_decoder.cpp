/*
 * Reads the pixels of a DIB from a stream into a frame buffer of matching depth. DecodeDibPixels
 * checks the layout against the frame, hands run-length data to DecodeDibRuns and gives the rest
 * to CRowDecoder. That class goes from the bottom row up, following the stride through the stream,
 * and reads each row either straight into the locked frame or into a buffer from which it is
 * converted. Data that ends too soon gives kDibEndedEarly, and the pixels decoded by then stay in
 * the frame.
 */
#include "imaging/dib/dib_decoder.h"

#include "foundation/checked.h"
#include "imaging/dib/dib_pixels.h"
#include "imaging/results.h"
#include "imaging/row_pieces.h"

namespace
{

constexpr DibMasks kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr DibMasks kMasks888{0x00FF0000, 0x0000FF00, 0x000000FF};

// One channel of a bit-field pixel, scaled to a byte. An empty mask gives 0.
class MaskedChannel
{
public:
    // Keeps the top 8 bits at most and tabulates their scaling to 0 to 255. Mask 0x07E0 has 6
    // bits, so the shift is 5 and the largest value 63, and a value of 32 becomes 32 * 255 / 63 =
    // 129. A 10-bit mask such as 0x3FF00000 shifts by 22 and so loses its two lowest bits.
    explicit MaskedChannel(uint32_t mask) : m_mask(mask)
    {
        // An empty mask must leave here: it would make the largest value 0 and the scaling divide
        // by it. The zeros already in the members then make every pixel give 0.
        const auto width = static_cast<uint32_t>(std::popcount(mask));
        if (width == 0)
            return;
        const uint32_t keptBits = std::min(width, 8u);
        m_shift = std::countr_zero(mask) + width - keptBits;
        m_largest = (1u << keptBits) - 1;
        for (uint32_t value = 0; value <= m_largest; ++value)
            m_scale[value] = static_cast<uint8_t>(value * UINT8_MAX / m_largest);
    }

    // A mask with gaps can give more than its bits count.
    uint8_t Dib_ExtractChannel(uint32_t pixel) const
    {
        // Mask 0x0F0F counts 8 bits but can leave 3855 after a shift of 0. Without the limit of
        // 255 that would read past the table.
        return m_scale[std::min((pixel & m_mask) >> m_shift, m_largest)];
    }

private:
    uint32_t m_mask;
    uint32_t m_shift = 0;
    uint32_t m_largest = 0;
    std::array<uint8_t, 256> m_scale{};
};

// The layout's own masks count only under BitFields. Otherwise 16-bit pixels have five bits a
// channel and 32-bit ones a byte a channel.
DibMasks MasksOf(const DibLayout& layout)
{
    if (layout.compression == DibCompression::BitFields && layout.masks)
        return *layout.masks;
    return layout.bitCount == 16 ? kMasks555 : kMasks888;
}

// Rows that are not compressed. The bottom row is read first.
class CRowDecoder
{
public:
    // The layout is held by reference and must outlive the decoder. m_rowBytes covers the pixels
    // alone; padding between rows is passed over by the stride.
    CRowDecoder(const DibLayout& layout, CStream& stream, CFrameBuffer& frame)
        : m_layout(layout), m_stream(stream), m_frame(frame), m_masks(MasksOf(layout)), m_red(m_masks.red),
          m_green(m_masks.green), m_blue(m_masks.blue),
          m_rowBytes(static_cast<uint32_t>(PackedBytes(layout.width, layout.bitCount))),
          m_pieceColumns(std::min(RowPieceColumns(frame), layout.width))
    {
    }

    // Rows are read one at a time, into a band of the frame buffer that stays locked while it fills, so that a tall
    // picture costs one lock a band rather than one a row. A row wider than the page's window is read a piece at a
    // time instead, so that it costs the window's memory and not its own.
    ResultCode Decode(ProgressRecord& progress)
    {
        const bool inPieces = m_pieceColumns < m_layout.width;
        const uint32_t storedBytes =
            inPieces ? static_cast<uint32_t>(PackedBytes(m_pieceColumns, m_layout.bitCount)) : m_rowBytes;
        // No buffer is needed when the stream can be read straight into the frame.
        if (!IsStoredAsNeeded() && !m_stored.Resize(storedBytes))
            return kDibNotDecoded;
        int64_t position = m_stream.GetPosition();
        if (m_layout.stride < 0)
        {
            // With a negative stride the top row comes first in the stream, so the bottom row has
            // to be found. For 10 rows and a stride of -32, the start moves on by 9 * 32 = 288
            // bytes, and each later row lies 32 bytes before the last one.
            position -= int64_t{m_layout.rows - 1} * m_layout.stride;
            RETURN_IF_FAILED(m_stream.SeekTo(position));
        }
        if (inPieces)
            return DecodeRowsInPieces(position, progress);

        // Owned here rather than in DecodeRows, so that the last band is unlocked, and the result
        // of that seen, however decoding ends.
        ScopedFrameLock band;
        const ResultCode decoded = DecodeRows(position, band, progress);
        const ResultCode stored = band.Unlock();
        // A failed decoding is reported before a failed unlock; a failed unlock replaces any other
        // answer.
        return Failed(decoded) || Succeeded(stored) ? decoded : stored;
    }

private:
    // 32-bit pixels with the usual masks already have their bytes in the frame's order, so they
    // need no unmasking.
    bool HasBitFields() const { return m_layout.bitCount == 16 || (m_layout.bitCount == 32 && m_masks != kMasks888); }
    bool IsStoredAsNeeded() const { return m_layout.bitCount == m_frame.BitsPerPixel() && !HasBitFields(); }

    // The band holds what its rows held before, so that what the data does not reach stays as it was.
    ResultCode DecodeRows(int64_t position, ScopedFrameLock& band, ProgressRecord& progress)
    {
        const uint32_t bandRows = std::max(m_frame.MaxRows(), 1u);
        uint32_t bandTop = m_layout.rows;
        for (uint32_t y = m_layout.rows; y-- > 0; position += m_layout.stride)
        {
            if (position >= m_stream.GetSize())
                return kDibEndedEarly;
            if (y < bandTop)
            {
                // Starts a band that ends at row y and reaches up as far as the window allows.
                // With 10 rows and 4 to a band, the bands begin at rows 6, 2 and 0, the last
                // holding only two rows.
                bandTop = y + 1 - std::min(bandRows, y + 1);
                const Rect rows{0, static_cast<int32_t>(bandTop), static_cast<int32_t>(m_frame.Width()),
                                static_cast<int32_t>(y + 1)};
                RETURN_IF_FAILED(band.LockRect(m_frame, rows, LockFlags::ReadWrite));
            }
            // A row that the stream cuts short is still decoded as far as it goes, and the check
            // after it then ends the decoding.
            const auto available = static_cast<uint32_t>(std::min<int64_t>(m_rowBytes, m_stream.GetSize() - position));
            RETURN_IF_FAILED(m_stream.SeekTo(position));
            RETURN_IF_FAILED(DecodeRow(band.Row(y - bandTop), available));
            if (!Progress_Step(progress, 1))
                return kImgAborted;
            if (available < m_rowBytes)
                return kDibEndedEarly;
        }
        return kOk;
    }

    // Each piece holds what it held before, as a band does. Pieces start on whole bytes of the file and of the page.
    ResultCode DecodeRowsInPieces(int64_t position, ProgressRecord& progress)
    {
        ScopedFrameLock piece;
        for (uint32_t y = m_layout.rows; y-- > 0; position += m_layout.stride)
        {
            int64_t place = position;
            for (uint32_t left = 0; left < m_layout.width; left += m_pieceColumns)
            {
                if (place >= m_stream.GetSize())
                    return kDibEndedEarly;
                // The last piece takes what remains: a width of 1000 in pieces of 400 gives 400,
                // 400 and 200 columns.
                const uint32_t columns = std::min(m_pieceColumns, m_layout.width - left);
                const auto bytes = static_cast<uint32_t>(PackedBytes(columns, m_layout.bitCount));
                const auto available = static_cast<uint32_t>(std::min<int64_t>(bytes, m_stream.GetSize() - place));
                RETURN_IF_FAILED(piece.LockRect(m_frame, RowPieceAt(m_frame, y, left, columns), LockFlags::ReadWrite));
                RETURN_IF_FAILED(m_stream.SeekTo(place));
                RETURN_IF_FAILED(DecodeRow(piece.data, available, columns));
                RETURN_IF_FAILED(piece.Unlock());
                if (available < bytes)
                    return kDibEndedEarly;
                // Counts only the bytes of this piece, so the next one is read from where it
                // ended. The padding is left to the stride, which moves `position`.
                place += bytes;
            }
            if (!Progress_Step(progress, 1))
                return kImgAborted;
        }
        return kOk;
    }

    ResultCode DecodeRow(uint8_t* row, uint32_t bytes) { return DecodeRow(row, bytes, m_layout.width); }

    // The first `columns` pixels of `row`, from as many of them as `bytes` hold.
    ResultCode DecodeRow(uint8_t* row, uint32_t bytes, uint32_t columns)
    {
        RETURN_IF_FAILED(m_stream.Read(IsStoredAsNeeded() ? row : m_stored.Data(), bytes));
        // Only whole pixels count: 100 bytes at 24 bits hold 33. The 64-bit factor keeps the
        // product from overflowing.
        const auto pixels = static_cast<uint32_t>(std::min<uint64_t>(columns, bytes * 8ull / m_layout.bitCount));
        if (!IsStoredAsNeeded())
            Convert(row, pixels);
        else if (m_layout.bitCount == 32 && !m_layout.expandWithAlpha)
            MakeOpaque(row, pixels);
        return kOk;
    }

    static void MakeOpaque(uint8_t* row, size_t pixels)
    {
        for (size_t x = 0; x < pixels; ++x)
            row[x * 4 + 3] = kOpaque;
    }

    void Convert(uint8_t* row, uint32_t pixels) const
    {
        const uint8_t* stored = m_stored.Data();
        // Indexed rows of the frame's own depth never get here, as they are read straight in. The
        // 8-bit case therefore serves frames of another depth.
        switch (m_layout.bitCount)
        {
        case 1:
            return PutIndices(row, pixels, [=](uint32_t x) { return BitAt(stored, x); });
        case 4:
            return PutIndices(row, pixels, [=](uint32_t x) { return NibbleAt(stored, x); });
        case 8:
            return PutIndices(row, pixels, [=](uint32_t x) { return stored[x]; });
        case 16:
            return PutColours(row, pixels, [&](size_t x) { return Unmask(LoadLe<uint16_t>(stored + x * 2)); });
        case 24:
            return PutColours(row, pixels, [=](size_t x) {
                return RgbQuad{stored[x * 3], stored[x * 3 + 1], stored[x * 3 + 2]};
            });
        default:
            return PutColours(row, pixels, [&](size_t x) { return Unmask(LoadLe<uint32_t>(stored + x * 4)); });
        }
    }

    template <typename IndexAt>
    void PutIndices(uint8_t* row, uint32_t pixels, IndexAt indexAt) const
    {
        for (uint32_t x = 0; x < pixels; ++x)
            PutIndex(m_layout, row, x, indexAt(x));
    }

    template <typename ColourAt>
    void PutColours(uint8_t* row, uint32_t pixels, ColourAt colourAt) const
    {
        // The frame has 3 or 4 bytes a pixel here, and only the latter has room for alpha.
        const uint32_t step = m_frame.BitsPerPixel() / 8;
        const uint8_t alpha = m_layout.expandWithAlpha.value_or(kOpaque);
        for (uint32_t x = 0; x < pixels; ++x, row += step)
        {
            const RgbQuad colour = colourAt(x);
            row[0] = colour.blue;
            row[1] = colour.green;
            row[2] = colour.red;
            if (step == 4)
                row[3] = alpha;
        }
    }

    RgbQuad Unmask(uint32_t pixel) const
    {
        return {m_blue.Dib_ExtractChannel(pixel), m_green.Dib_ExtractChannel(pixel), m_red.Dib_ExtractChannel(pixel)};
    }

    const DibLayout& m_layout;
    CStream& m_stream;
    CFrameBuffer& m_frame;
    // Must stay declared before the three channels: members are initialised in the order of
    // declaration, and the channels are built from these masks.
    const DibMasks m_masks;
    const MaskedChannel m_red;
    const MaskedChannel m_green;
    const MaskedChannel m_blue;
    const uint32_t m_rowBytes;
    const uint32_t m_pieceColumns; // the whole row where it fits the page's window
    ByteBuffer m_stored;           // a row, or a piece of one, that needs converting
};

// Depth and compression must agree. Rle4 with 8-bit pixels is not run-length here, and IsSupported
// then refuses it.
bool IsRunLength(const DibLayout& layout)
{
    return (layout.bitCount == 4 && layout.compression == DibCompression::Rle4) ||
           (layout.bitCount == 8 && layout.compression == DibCompression::Rle8);
}

bool IsSupported(const DibLayout& layout)
{
    switch (layout.bitCount)
    {
    case 1:
    case 16:
    case 24:
        return true;
    case 4:
    case 8:
        return layout.compression == DibCompression::None || IsRunLength(layout);
    case 32:
        return layout.compression == DibCompression::None || layout.compression == DibCompression::BitFields;
    default:
        return false;
    }
}

} // namespace

ResultCode DecodeDibPixels(const DibLayout& layout, CStream& stream, CFrameBuffer& frame, ProgressRecord& progress)
{
    DibLayout checked = layout;
    // Columns beyond the frame's width are dropped. The stride stays as it was, so uncompressed
    // rows are still found at their places in the stream.
    checked.width = std::min(layout.width, frame.Width());
    // Expansion needs a 32-bit frame and, for indexed pixels, a palette to look the colours up in.
    // Without these the frame must have the depth that PixelFormatOfDib gives for the layout.
    if (frame.BitsPerPixel() != BitsPerPixel(PixelFormat::Bgra32) || (layout.bitCount <= 8 && !layout.palette))
        checked.expandWithAlpha.reset();

    const PixelFormat output = checked.expandWithAlpha ? PixelFormat::Bgra32 : PixelFormatOfDib(layout.bitCount);
    // Too many rows are refused, whereas too many columns were merely cut off above.
    if (!IsSupported(layout) || frame.BitsPerPixel() != BitsPerPixel(output) || layout.rows > frame.Height())
        return kDibNotDecoded;
    // Comes after the checks, so an unsupported layout is refused even when it is empty.
    // CRowDecoder relies on having at least one row when it works out where the bottom one starts.
    if (checked.width == 0 || checked.rows == 0)
        return kOk;
    if (IsRunLength(checked))
        return DecodeDibRuns(checked, stream, frame, progress);
    return CRowDecoder(checked, stream, frame).Decode(progress);
}
