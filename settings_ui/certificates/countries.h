// The countries that a digital ID can name, each as its ISO 3166-1 code and English name: "DE - GERMANY".
#pragma once

#include <span>

inline constexpr int kCountryCodeLength = 2;

std::span<const wchar_t* const> Countries();
