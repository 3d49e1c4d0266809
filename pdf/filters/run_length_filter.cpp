/*
 * Decodes one run per call, either literal bytes or a repeated one, until the end marker.
 */
#include "pdf/filters/run_length_filter.h"

namespace
{

constexpr uint8_t kEndMarker = 128;
constexpr uint32_t kRepeatBase = 257;

} // namespace

ResultCode PdfRunLengthFilter::DecodeRun()
{
    uint8_t length = 0;
    RETURN_IF_FAILED(NextByte(length));
    if (length == kEndMarker)
        return kPdfEndOfData;

    const bool literal = length < kEndMarker;
    // A length of 2 copies 3 bytes; 254 repeats one byte 3 times.
    const uint32_t count = literal ? length + 1u : kRepeatBase - length;
    uint8_t byte = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (literal || i == 0)
            RETURN_IF_FAILED(NextByte(byte));
        Put(byte);
    }
    return kOk;
}
