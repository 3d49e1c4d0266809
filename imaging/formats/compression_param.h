// The entry by which the formats of both plug-ins list their compression schemes.
#pragma once

#include "imaging/properties/param_table.h"

constexpr FormatParamEntry CompressionParam(const auto& schemes, std::optional<PropInt> defaultScheme = std::nullopt)
{
    return NamedParam(kPropCompression, L"Compression", schemes, defaultScheme);
}
