#include "pdf/objects/encodings.h"

#include "foundation/flags.h"

#include <algorithm>
#include <array>
#include <functional>

namespace
{

constexpr uint32_t kCodeCount = 256;

constexpr char16_t kUnicodeOfCode[kCodeCount][kPdfEncodingCount] = {
#include "pdf/objects/encoding_table.inc"
};

struct Mapping
{
    char16_t character;
    uint8_t code;

    constexpr auto operator<=>(const Mapping&) const = default;
};

// Sorted, so that a search finds the lowest code of a character first. Being constant, it needs no lock.
constexpr auto kPdfDocEncodingMap = [] {
    std::array<Mapping, kCodeCount> map{};
    for (uint32_t code = 0; code < kCodeCount; ++code)
        map[code] = {kUnicodeOfCode[code][ToUnderlying(PdfEncoding::PdfDoc)], static_cast<uint8_t>(code)};
    std::ranges::sort(map);
    return map;
}();

} // namespace

wchar_t PdfEncoding_ToUnicode(PdfEncoding encoding, uint8_t code)
{
    const auto column = static_cast<uint32_t>(encoding);
    return column < kPdfEncodingCount ? kUnicodeOfCode[code][column] : 0;
}

bool PdfDocEncodingMap_Convert(std::wstring_view text, uint8_t* output)
{
    for (const wchar_t character : text)
    {
        const auto found = std::ranges::lower_bound(kPdfDocEncodingMap, character, std::less{}, &Mapping::character);
        if (found == kPdfDocEncodingMap.end() || found->character != character)
            return false;
        if (output)
            *output++ = found->code;
    }
    return true;
}
