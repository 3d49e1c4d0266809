/*
 * Reads the file from its first byte as raw tokens and notes where objects and trailers begin.
 * ScanFile collects the items in file order, and Scan adds a sorted copy of the headers for the
 * binary search in FindHeader. Run keeps the result until Free, so it has to be called before
 * Items or FindHeader can give anything.
 */
#include "pdf/file/repair/file_scan.h"

#include "foundation/text/ascii.h"
#include "pdf/file/syntax/tokenizer.h"

#include <algorithm>
#include <tuple>

namespace
{

struct Number
{
    int64_t position;
    uint32_t value;
};

std::optional<Number> AsNumber(std::string_view token, int64_t position)
{
    Number number{position, 0};
    for (const char digit : token)
    {
        if (!IsAsciiDigit(digit))
            return std::nullopt;
        number.value = number.value * 10 + static_cast<uint32_t>(digit - '0');
    }
    return number;
}

constexpr auto kHeaderOrder = [](const PdfScanItem& left, const PdfScanItem& right) {
    return std::tuple(left.number, left.generation, left.offset) <
           std::tuple(right.number, right.generation, right.offset);
};

ResultCode ScanFile(PdfInputCursor& input, CArray<PdfScanItem>& items)
{
    PdfTokenizer tokenizer(input, nullptr, nullptr);
    RETURN_IF_FAILED(tokenizer.SeekTo(0));
    // The two tokens before the current one, each empty unless it was a number. In "12 0 obj" they
    // hold 12 and 0 when "obj" arrives, and the item gets the position of the 12. Another word in
    // between clears them step by step.
    std::optional<Number> beforeLast;
    std::optional<Number> last;
    for (;;)
    {
        int64_t position = 0;
        // The end of the data is the regular way out. After a real failure, the items found so far
        // stay in the array.
        if (const ResultCode result = tokenizer.ReadRawToken(position); Failed(result))
            return result == kPdfEndOfData ? kOk : result;
        const std::string_view token = tokenizer.Text();
        if (token == "trailer")
            RETURN_IF_FAILED(PdfAllocated(items.Append({position, 0, 0, true})));
        else if (token == "obj" && beforeLast && last)
        {
            const auto generation = static_cast<uint16_t>(last->value);
            RETURN_IF_FAILED(PdfAllocated(items.Append({beforeLast->position, beforeLast->value, generation, false})));
        }
        beforeLast = std::exchange(last, AsNumber(token, position));
    }
}

} // namespace

ResultCode PdfFileScan::Run(PdfInputCursor& input)
{
    // A failure is kept as well, so a source that could not be read is not scanned again before
    // Free.
    if (!m_result)
        m_result = Scan(input);
    return *m_result;
}

ResultCode PdfFileScan::Scan(PdfInputCursor& input)
{
    const ResultCode result = ScanFile(input, m_items);
    for (const PdfScanItem& item : m_items)
    {
        if (!item.isTrailer && !m_headers.Append(item))
        {
            // Without the memory for all headers none are kept, so FindHeader cannot choose from
            // an incomplete list.
            m_headers.Free();
            return kPdfOutOfMemory;
        }
    }
    std::sort(m_headers.begin(), m_headers.end(), kHeaderOrder);
    return result;
}

const PdfScanItem* PdfFileScan::FindHeader(uint32_t number, uint16_t generation, int64_t position) const
{
    const PdfScanItem wanted{position, number, generation, false};
    const PdfScanItem* after = std::lower_bound(m_headers.begin(), m_headers.end(), wanted, kHeaderOrder);
    const auto isWanted = [&](const PdfScanItem* item) {
        return item->number == number && item->generation == generation;
    };
    // The sort order puts headers of the same object side by side, so only the two neighbours of
    // the search position can be nearest. With headers at 100 and 500 and a position of 180, the
    // distances are 80 and 320 and the one at 100 is chosen. On a tie the earlier one wins.
    const PdfScanItem* before = after != m_headers.begin() && isWanted(after - 1) ? after - 1 : nullptr;
    if (after == m_headers.end() || !isWanted(after))
        return before;
    return before && position - before->offset <= after->offset - position ? before : after;
}

void PdfFileScan::Free()
{
    m_items.Free();
    m_headers.Free();
    // Has to go together with the arrays, or the next Run would report a finished scan with
    // nothing in it. Pointers and spans handed out before are no longer valid.
    m_result.reset();
}
