#include "driver/devmode/conversion.h"

#include <algorithm>

namespace
{

struct DevmodeVersion
{
    WORD size;
    WORD specVersion;
};

constexpr DevmodeVersion kKnownVersions[] = {{188, 0x0320}, {212, 0x0400}, {220, 0x0401}};

// 0 when it cannot be told.
WORD SpecVersionOf(const DEVMODEW& devmode)
{
    const auto known = std::ranges::find(kKnownVersions, devmode.dmSize, &DevmodeVersion::size);
    return known != std::end(kKnownVersions) ? known->specVersion : devmode.dmSpecVersion;
}

} // namespace

DrvDevmode SnapshotDevmode(const DEVMODEW& devmode)
{
    DrvDevmode copy{};
    std::memcpy(&copy.publicPart, &devmode, std::min<size_t>(devmode.dmSize, sizeof(DEVMODEW)));
    if (const DrvPrivateDevmode* privatePart = FindPrivateDevmode(&devmode))
        copy.privatePart = *privatePart;
    return copy;
}

std::optional<int32_t> ConvertDevmode(const DEVMODEW& source, DEVMODEW& destination)
{
    const WORD specVersion = SpecVersionOf(destination);
    if (SpecVersionOf(source) == 0 || specVersion == 0)
        return std::nullopt;

    const WORD driverVersion = destination.dmDriverVersion;
    const WORD size = destination.dmSize;
    const WORD driverExtra = destination.dmDriverExtra;
    const WORD publicBytes = std::min(source.dmSize, size);
    const WORD privateBytes = std::min(source.dmDriverExtra, driverExtra);

    const auto* from = reinterpret_cast<const uint8_t*>(&source);
    auto* to = reinterpret_cast<uint8_t*>(&destination);
    std::memmove(to, from, publicBytes);
    std::memmove(to + size, from + source.dmSize, privateBytes);
    destination.dmSpecVersion = specVersion;
    destination.dmDriverVersion = driverVersion;
    destination.dmSize = size;
    destination.dmDriverExtra = driverExtra;
    return publicBytes + privateBytes;
}
