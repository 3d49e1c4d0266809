#include "driver/devmode/layout.h"

#include <algorithm>

namespace
{

constexpr WORD kSpecVersion = 0x0401;
constexpr WORD kDriverVersion = 0x0400;
constexpr DWORD kBitsPerPixel = 24;

constexpr DrvDevmode MakeTemplate()
{
    constexpr DrvPrivateDevmode defaults;
    DEVMODEW devmode{};
    std::ranges::copy(kDefaultDeviceName, devmode.dmDeviceName);
    devmode.dmSpecVersion = kSpecVersion;
    devmode.dmDriverVersion = kDriverVersion;
    devmode.dmSize = sizeof(DEVMODEW);
    devmode.dmDriverExtra = sizeof(DrvPrivateDevmode);
    devmode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_PRINTQUALITY |
                       DM_COLOR | DM_FORMNAME;
    devmode.dmOrientation = DMORIENT_PORTRAIT;
    devmode.dmPaperSize = DMPAPER_A4;
    devmode.dmPaperLength = defaults.customHeight;
    devmode.dmPaperWidth = defaults.customWidth;
    devmode.dmScale = defaults.scale;
    devmode.dmCopies = 1;
    devmode.dmPrintQuality = defaults.dpi;
    devmode.dmColor = DMCOLOR_COLOR;
    devmode.dmDuplex = DMDUP_SIMPLEX;
    devmode.dmYResolution = defaults.dpi;
    std::ranges::copy(L"A4", devmode.dmFormName);
    devmode.dmBitsPerPel = kBitsPerPixel;
    devmode.dmPelsWidth = defaults.customWidth;
    devmode.dmPelsHeight = defaults.customHeight;
    return {devmode, defaults};
}

} // namespace

constinit const DrvDevmode kDevmodeTemplate = MakeTemplate();

std::wstring_view DrvPrivateDevmode::ProfileName() const
{
    const std::wstring_view name(profileName, std::find(profileName, profileName + kNameSize - 1, L'\0'));
    return !name.empty() && IsValidProfileName(name) ? name : kCurrentProfileName;
}

void DrvPrivateDevmode::SetProfileName(std::wstring_view name)
{
    wchar_t padded[kNameSize] = {}; // `name` may be a view of the field itself
    name.copy(padded, kNameSize - 1);
    std::ranges::copy(padded, profileName);
}

const DrvPrivateDevmode* FindPrivateDevmode(const DEVMODEW* devmode)
{
    if (!devmode || devmode->dmDriverExtra != sizeof(DrvPrivateDevmode))
        return nullptr;
    const auto* part =
        reinterpret_cast<const DrvPrivateDevmode*>(reinterpret_cast<const uint8_t*>(devmode) + devmode->dmSize);
    const bool ours = part->signature == DrvPrivateDevmode::kSignature && part->version == DrvPrivateDevmode::kVersion;
    return ours ? part : nullptr;
}

DrvPrivateDevmode* FindPrivateDevmode(DEVMODEW* devmode)
{
    return const_cast<DrvPrivateDevmode*>(FindPrivateDevmode(static_cast<const DEVMODEW*>(devmode)));
}
