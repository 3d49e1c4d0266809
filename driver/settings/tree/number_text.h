// Numbers as people write them into settings: "-12", "1,5", "75 %", "0xFF", "&HFF" or "$FF", in any locale.
#pragma once

#include <optional>
#include <string_view>

// An empty text is 0. There are no exponents.
std::optional<double> ParseNumberText(std::wstring_view text);
