/*
 * Turns a run of LZW codes into rows of pixels and draws them on the page. Decode sets up the
 * string table and the pixel buffer, then DecodeCodes pulls codes through GetCode, which fetches
 * sub-blocks on demand. Strings collect in m_pixels until a row is complete; WriteOutput draws it
 * and AdvanceRow picks the next one. The results of these steps are compared with kOk, so a
 * warning stops the work as a failure does.
 */
#include "imaging/formats/standard/gif/gif_lzw_decoder.h"

namespace
{

constexpr ResultCode kTooManyPixels =
    MakeResult(Severity::Warning, Facility::FormatBase, NumberOf(kFormatDecompressFailed));

// An interlaced image of 10 rows is stored as rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7
// and 9.
constexpr struct
{
    uint32_t firstRow;
    uint32_t step;
} kInterlacePasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

void DrawPixels(ByteSpan pixels, std::optional<uint8_t> transparentIndex, uint8_t* target)
{
    if (!transparentIndex)
    {
        std::ranges::copy(pixels, target);
        return;
    }
    std::transform(pixels.begin(), pixels.end(), target, target,
                   [hole = *transparentIndex](uint8_t pixel, uint8_t below) { return pixel == hole ? below : pixel; });
}

} // namespace

ResultCode GifLzwDecoder::Decode(uint32_t minimumCodeSize)
{
    if (minimumCodeSize >= kLargestWidth)
        return kFormatCorruptFile;
    m_table = MakeOwned<lzw::StringTable>();
    // A row width of zero is refused as well, because WriteWholeRows could not use up its pixels
    // and would not end.
    RETURN_IF_FAILED(OutOfMemoryUnless(m_table && m_rowWidth != 0 &&
                                       m_pixels.Resize(m_rowWidth + kTableSize + lzw::StringTable::kSpillBytes)));
    SetMinimumCodeSize(minimumCodeSize);
    m_table->SetRoots(ClearCode());

    if (const ResultCode result = DecodeCodes(); result != kOk)
        return result;
    // GetCode answers kNoCode both at the end of the data and after a failed read, so the two are
    // told apart here.
    RETURN_IF_FAILED(m_input.Status());
    return m_pixelCount == 0 ? kOk : WriteOutput(m_pixels.Span().first(m_pixelCount));
}

ResultCode GifLzwDecoder::DecodeCodes()
{
    const uint32_t clearCode = ClearCode();
    const uint32_t endCode = EndCode();
    lzw::StringTable& table = *m_table;
    uint32_t previous = kNoCode;
    for (uint32_t code; (code = GetCode()) != kNoCode && code != endCode;)
    {
        if (code == clearCode)
        {
            ResetWidth();
            previous = kNoCode;
            continue;
        }
        // Right after a clear code the table holds no strings, so the code must be a single pixel;
        // a larger one ends the decoding and keeps what has been decoded.
        if (previous == kNoCode && code > clearCode)
            break;
        const uint32_t nextFree = Codes().nextCode;
        if (previous != kNoCode && !Codes().IsFull())
        {
            // A code that is not defined yet can only mean the entry that is being made.
            code = std::min(code, nextFree);
            // With 6 as the next free code and 1 as the previous one, a 6 stands for 1 followed by
            // its own first pixel, so 1 1.
            table.Define(nextFree, previous, table[code == nextFree ? previous : code].firstByte);
        }
        CountCode();
        previous = code;
        table.Spell(code, m_pixels.Data() + m_pixelCount);
        m_pixelCount += table[code].length;
        if (m_pixelCount < m_rowWidth)
            continue;
        if (const ResultCode result = WriteWholeRows(); result != kOk)
            return result;
    }
    return kOk;
}

inline uint32_t GifLzwDecoder::GetCode()
{
    const uint32_t width = CodeWidth();
    lzw::CodeReader<std::endian::little> reader{m_bits, m_bitCount, m_unread};
    while (!reader.Fill(width))
    {
        if (!ReadSubBlock())
            return kNoCode;
    }
    return reader.Take(width);
}

bool GifLzwDecoder::ReadSubBlock()
{
    const int32_t length = m_input.Byte();
    if (length > 0)
        m_unread = {m_input.Gif_ReadBytes(MutableByteSpan(m_subBlock).first(length))};
    return !m_unread.Rest().empty();
}

ResultCode GifLzwDecoder::WriteWholeRows()
{
    ByteSpan waiting = m_pixels.Span().first(m_pixelCount);
    for (; waiting.size() >= m_rowWidth; waiting = waiting.subspan(m_rowWidth))
    {
        if (const ResultCode result = WriteOutput(waiting.first(m_rowWidth)); result != kOk)
            return result;
    }
    // At least one row has gone, so the rest moves towards the front, and a forward copy is right
    // even where the two overlap.
    std::ranges::copy(waiting, m_pixels.begin());
    m_pixelCount = static_cast<uint32_t>(waiting.size());
    return kOk;
}

// Draws the next row, or the start of it.
ResultCode GifLzwDecoder::WriteOutput(ByteSpan pixels)
{
    if (m_row >= RectHeight(m_image.area))
        return kTooManyPixels;
    const uint32_t left = m_image.area.left;
    const uint32_t y = m_image.area.top + m_row;
    if (left < m_page.Width() && y < m_page.Height())
    {
        const ByteSpan visible = pixels.first(std::min<size_t>(pixels.size(), m_page.Width() - left));
        RETURN_IF_FAILED(VisitRow(m_page, y, LockFlags::ReadWrite, [&](MutableByteSpan row) {
            DrawPixels(visible, m_image.control.transparentIndex, &row[left]);
            return kOk;
        }));
    }
    AdvanceRow();
    return m_progress.Step();
}

void GifLzwDecoder::AdvanceRow()
{
    if (!m_image.IsInterlaced())
    {
        ++m_row;
        return;
    }
    m_row += kInterlacePasses[m_pass].step;
    // Passes without rows are skipped: with 3 rows, row 0 leads to 8, then 4, then 2, which
    // exists. After the last pass m_row stays beyond the image, which WriteOutput takes as the
    // sign of surplus pixels.
    while (m_row >= RectHeight(m_image.area) && m_pass + 1 < std::size(kInterlacePasses))
        m_row = kInterlacePasses[++m_pass].firstRow;
}
