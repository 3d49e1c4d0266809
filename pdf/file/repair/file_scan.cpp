#include "pdf/file/repair/file_scan.h"

#include "foundation/text/ascii.h"
#include "pdf/file/syntax/tokenizer.h"

#include <optional>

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

} // namespace

ResultCode ScanFile(PdfInputCursor& input, CArray<PdfScanItem>& items)
{
    PdfTokenizer tokenizer(input, nullptr, nullptr);
    RETURN_IF_FAILED(tokenizer.SeekTo(0));
    std::optional<Number> beforeLast;
    std::optional<Number> last;
    for (;;)
    {
        int64_t position = 0;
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
