#include "imaging/formats/standard/gif/gif_lzw_decoder.h"

namespace
{

constexpr ResultCode kTooManyPixels =
    MakeResult(Severity::Warning, Facility::FormatBase, NumberOf(kFormatDecompressFailed));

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
    RETURN_IF_FAILED(OutOfMemoryUnless(m_rowWidth != 0 && m_pixels.Resize(m_rowWidth + kTableSize)));
    SetMinimumCodeSize(minimumCodeSize);
    for (uint32_t code = 0; code < ClearCode(); ++code)
        m_table[code] = {0, 1, static_cast<uint8_t>(code), static_cast<uint8_t>(code)};

    if (const ResultCode result = DecodeCodes(); result != kOk)
        return result;
    RETURN_IF_FAILED(m_input.Status());
    return m_pixelCount == 0 ? kOk : WriteOutput(m_pixels.Span().first(m_pixelCount));
}

ResultCode GifLzwDecoder::DecodeCodes()
{
    const uint32_t clearCode = ClearCode();
    const uint32_t endCode = EndCode();
    uint32_t nextFree = FirstFreeCode();
    uint32_t previous = kNoCode;
    for (uint32_t code; (code = GetCode()) != kNoCode && code != endCode;)
    {
        if (code == clearCode)
        {
            ResetWidth();
            nextFree = FirstFreeCode();
            previous = kNoCode;
            continue;
        }
        if (previous == kNoCode && code > clearCode)
            break;
        if (previous != kNoCode && nextFree < kTableSize)
        {
            // A code that is not defined yet can only mean the entry that is being made.
            code = std::min(code, nextFree);
            const Entry& prefix = m_table[previous];
            const uint8_t last = code == nextFree ? prefix.first : m_table[code].first;
            m_table[nextFree++] = {static_cast<uint16_t>(previous), static_cast<uint16_t>(prefix.length + 1),
                                   prefix.first, last};
        }
        previous = code;
        m_pixelCount += Unwind(code, m_pixels.Data() + m_pixelCount);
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
    for (; m_bitCount < width; m_bitCount += 8)
    {
        if (m_unread.empty() && !ReadSubBlock())
            return kNoCode;
        m_bits |= uint32_t{m_unread.front()} << m_bitCount;
        m_unread = m_unread.subspan(1);
    }
    const uint32_t code = m_bits & ((1u << width) - 1);
    m_bits >>= width;
    m_bitCount -= width;
    CountCode();
    return code;
}

bool GifLzwDecoder::ReadSubBlock()
{
    const int32_t length = m_input.Byte();
    if (length > 0)
        m_unread = m_input.Gif_ReadBytes(MutableByteSpan(m_subBlock).first(length));
    return !m_unread.empty();
}

// Writes the code's string from its end backwards, and answers its length.
inline uint32_t GifLzwDecoder::Unwind(uint32_t code, uint8_t* target) const
{
    const uint32_t length = m_table[code].length;
    for (uint8_t* at = target + length; at != target;)
    {
        const Entry& entry = m_table[code];
        code = entry.prefix;
        *--at = entry.last;
    }
    return length;
}

ResultCode GifLzwDecoder::WriteWholeRows()
{
    ByteSpan waiting = m_pixels.Span().first(m_pixelCount);
    for (; waiting.size() >= m_rowWidth; waiting = waiting.subspan(m_rowWidth))
    {
        if (const ResultCode result = WriteOutput(waiting.first(m_rowWidth)); result != kOk)
            return result;
    }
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
    while (m_row >= RectHeight(m_image.area) && m_pass + 1 < std::size(kInterlacePasses))
        m_row = kInterlacePasses[++m_pass].firstRow;
}
