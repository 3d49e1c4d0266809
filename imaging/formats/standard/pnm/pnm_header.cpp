/*
 * Parses the header of a PNM file and the numbers and bits of its text pixels. All but the
 * signature is read through ByteOutsideComments, so that comments vanish before numbers are put
 * together. Pnm_ReadHeader must run first and leaves the input exactly at the first pixel, from
 * where the text readers take one value a call.
 */
#include "imaging/formats/standard/pnm/pnm_header.h"

#include "foundation/text/ascii.h"
#include "imaging/formats/standard/results.h"

namespace
{

constexpr int32_t kEnd = BufferedInput::kEnd;

struct Number
{
    int64_t value;
    int32_t endedBy;
};

constexpr bool IsWhiteSpace(int32_t byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

constexpr bool IsLineEnd(int32_t byte)
{
    return byte == '\r' || byte == '\n';
}

constexpr bool IsLineEndPair(int32_t first, int32_t second)
{
    return IsLineEnd(first) && IsLineEnd(second) && first != second;
}

// A comment goes with its line end, so it may even stand inside a number.
int32_t ByteOutsideComments(BufferedInput& input)
{
    // The line end is swallowed with the comment, so "12#x", a line feed and "3" read as 123.
    int32_t byte = input.Byte();
    for (; byte == '#'; byte = input.Byte())
    {
        while (byte != kEnd && !IsLineEnd(byte))
            byte = input.Byte();
    }
    return byte;
}

std::optional<Number> ScanNumber(BufferedInput& input)
{
    int32_t byte = ByteOutsideComments(input);
    while (IsWhiteSpace(byte))
        byte = ByteOutsideComments(input);
    const bool negative = byte == '-';
    if (negative || byte == '+')
        byte = ByteOutsideComments(input);
    if (!IsAsciiDigit(byte))
        return std::nullopt;

    int64_t value = 0;
    // Capping before the multiplication keeps the value far below the 64-bit limit however many
    // digits follow, and a capped number still exceeds every limit that the header sets.
    for (; IsAsciiDigit(byte); byte = ByteOutsideComments(input))
        value = std::min<int64_t>(value, UINT32_MAX) * 10 + (byte - '0');
    // A number has to end at white space or at the end of the data, so "12a" is none; the byte
    // that ended it is consumed in either case.
    if (byte != kEnd && !IsWhiteSpace(byte))
        return std::nullopt;
    return Number{negative ? -value : value, byte};
}

bool UsesLineEndPairs(BufferedInput& input)
{
    // Only a look ahead: the position is restored, so that the first field is scanned from the
    // same place.
    const int64_t position = input.Position();
    const int32_t first = input.Byte();
    const bool pair = IsLineEndPair(first, input.Peek());
    return input.SeekTo(position) && pair;
}

} // namespace

ResultCode Pnm_ReadHeader(BufferedInput& input, PnmHeader& header)
{
    const int32_t letter = input.Byte();
    // A byte below '1' wraps to a huge value, so one comparison rejects both sides. '5' gives 4,
    // which is kind 1, PGM, in binary.
    const auto variant = static_cast<uint32_t>(input.Byte() - '1');
    if (letter != 'P' || variant >= 2 * kPnmKindCount)
        return kFormatInvalidFile;
    header = {.kind = PnmKind{variant % kPnmKindCount}, .binary = variant >= kPnmKindCount};
    const bool lineEndPairs = UsesLineEndPairs(input);

    int32_t lastByte = kEnd;
    const auto readField = [&](uint32_t& field, int64_t largest) {
        const std::optional<Number> number = ScanNumber(input);
        if (!number || number->value < 1 || number->value > largest)
            return false;
        field = static_cast<uint32_t>(number->value);
        lastByte = number->endedBy;
        return true;
    };
    // PBM has no maximum in its header and keeps the default of 1. A failure of the input takes
    // precedence over a malformed field.
    if (!readField(header.width, INT32_MAX) || !readField(header.height, INT32_MAX) ||
        (header.kind != PnmKind::Pbm && !readField(header.maxValue, UINT16_MAX)))
        return Failed(input.Status()) ? input.Status() : kFormatInvalidFile;

    // The scan took only the first byte of a line-end pair, and the second would shift the pixels
    // by one. It is dropped only if the signature's line ended in a pair too, since otherwise a
    // byte of 10 may be the first pixel.
    if (lineEndPairs && IsLineEndPair(lastByte, input.Peek()))
        input.Byte();
    return input.Status();
}

std::optional<int64_t> Pnm_ReadNumber(BufferedInput& input)
{
    const std::optional<Number> number = ScanNumber(input);
    return number ? std::optional(number->value) : std::nullopt;
}

std::optional<bool> Pnm_ReadBit(BufferedInput& input)
{
    // Bits need no space between them, so "101" is three; other bytes are skipped instead of
    // ending the row.
    for (int32_t byte; (byte = ByteOutsideComments(input)) != kEnd;)
    {
        if (byte == '0' || byte == '1')
            return byte == '1';
    }
    return std::nullopt;
}
