#include "pdf/filters/ascii85_filter.h"

namespace
{

constexpr uint32_t kBase = 85;
constexpr uint32_t kGroupDigits = 5;
constexpr uint32_t kGroupBytes = 4;
constexpr uint8_t kZeroDigit = '!';
constexpr uint8_t kZeroGroup = 'z';
constexpr uint8_t kEndMarker = '~';

// Stands for the first digit that a short group lacks: large enough to make up for what was cut off, and too small to
// carry into the bytes that count.
constexpr uint32_t kFillerDigit = 223;

} // namespace

ResultCode PdfAscii85Filter::DecodeRun()
{
    while (Room() >= kGroupBytes)
        RETURN_IF_FAILED(DecodeGroup());
    return kOk;
}

ResultCode PdfAscii85Filter::DecodeGroup()
{
    uint32_t value = 0;
    for (uint32_t digits = 0; digits < kGroupDigits; ++digits)
    {
        uint8_t character = 0;
        const ResultCode result = NextDigit(character);
        if (result == kPdfEndOfData && digits != 0)
        {
            for (uint32_t missing = digits; missing < kGroupDigits; ++missing)
                value = value * kBase + (missing == digits ? kFillerDigit : 0);
            PutGroup(value, digits - 1);
        }
        RETURN_IF_FAILED(result);
        if (digits == 0 && character == kZeroGroup)
            break;
        value = value * kBase + character - kZeroDigit;
    }
    PutGroup(value, kGroupBytes);
    return kOk;
}

ResultCode PdfAscii85Filter::NextDigit(uint8_t& character)
{
    RETURN_IF_FAILED(NextNonBlank(character));
    if (character != kEndMarker)
        return kOk;
    // The ">" that follows still belongs to this filter's data.
    static_cast<void>(NextNonBlank(character));
    return kPdfEndOfData;
}

void PdfAscii85Filter::PutGroup(uint32_t value, uint32_t bytes)
{
    uint8_t group[kGroupBytes];
    StoreBe<uint32_t>(group, value);
    for (const uint8_t byte : ByteSpan(group, bytes))
        Put(byte);
}
