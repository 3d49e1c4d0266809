/*
 * Turns results, bytes and wide text into strings that doctest can print when an assertion fails.
 */
#include "tests/support/test.h"

#include <cstdio>
#include <cstdlib>

namespace
{

// Pads with zeros to at least `digits` places: 0x1F with 4 gives "001F". The buffer holds the 16
// digits of the largest value and the terminator.
std::string Hex(uint64_t value, int digits)
{
    char text[17];
    std::snprintf(text, sizeof(text), "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

} // namespace

bool test::IsEmulated()
{
    return std::getenv("QUILLET_EMULATED") != nullptr;
}

doctest::String test::Describe(std::wstring_view text)
{
    std::string described = "\"";
    for (const wchar_t unit : text)
        described += unit >= L' ' && unit <= L'~' ? std::string(1, static_cast<char>(unit)) : "\\u" + Hex(unit, 4);
    return (described + '"').c_str();
}

doctest::String doctest::StringMaker<ResultCode>::convert(ResultCode code)
{
    return ("0x" + Hex(ToUInt32(code), 8)).c_str();
}

doctest::String doctest::StringMaker<StreamResult>::convert(StreamResult result)
{
    // A success prints its value in decimal; a failure prints its code and low part in hex.
    if (Succeeded(result))
        return std::to_string(result.Value()).c_str();
    return ("0x" + Hex(ToUInt32(result.Code()), 8) + ":" + Hex(result.Low(), 8)).c_str();
}

doctest::String doctest::StringMaker<test::Bytes>::convert(const test::Bytes& bytes)
{
    // The full size is printed first, so a cut dump can be recognised: 100 bytes give "100 bytes:"
    // and 48 pairs of digits.
    constexpr size_t kMostShown = 48;
    std::string described = std::to_string(bytes.size()) + " bytes:";
    for (size_t i = 0; i < std::min(bytes.size(), kMostShown); ++i)
        described += " " + Hex(bytes[i], 2);
    return described.c_str();
}
