// The conversions between a profile's group "DevMode" and a DEVMODE.
#include "driver/settings/profiles.h"

namespace
{

constexpr wchar_t kDevModeGroup[] = L"DevMode";
constexpr wchar_t kUnitsKey[] = L"Units";
constexpr wchar_t kOrientationKey[] = L"Orientation";
constexpr wchar_t kPaperSizeKey[] = L"PapSize";

constexpr struct
{
    const wchar_t* key;
    int32_t DrvPrivateDevmode::*field;
} kPrivateFields[] = {
    {L"CWidth", &DrvPrivateDevmode::customWidth}, {L"CHeight", &DrvPrivateDevmode::customHeight},
    {L"Margin", &DrvPrivateDevmode::margin},      {L"DPI", &DrvPrivateDevmode::dpi},
    {L"Scale", &DrvPrivateDevmode::scale},
};

void ReplaceSettings(ParamRef target, ParamRef source)
{
    if (!target || target.Node() == source.Node())
        return;
    target.ResetToDefault();
    target.CopyFrom(source);
    if (!source)
        target.Node()->MarkTreeIncomplete();
}

void FillPublicPart(DEVMODEW& devmode, ParamRef keys, const DrvPrivateDevmode& privatePart)
{
    const bool isLandscape = keys.GetInt(kOrientationKey) == DMORIENT_LANDSCAPE;
    devmode.dmOrientation = isLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    devmode.dmPaperSize = static_cast<short>(keys.GetInt(kPaperSizeKey));
    if (devmode.dmPaperSize == 0 || devmode.dmPaperSize == DMPAPER_USER)
        SetPublicPaperSize(devmode, {privatePart.customWidth, privatePart.customHeight});
    devmode.dmScale = static_cast<short>(privatePart.scale);
    devmode.dmPrintQuality = devmode.dmYResolution = static_cast<short>(privatePart.dpi);
    devmode.dmFields |= DM_YRESOLUTION; // the template marks all the others
}

} // namespace

void ProfileToDevMode(const ProfileRecord& record, DEVMODEW& publicPart, DrvPrivateDevmode& privatePart, ParamRef tree,
                      const wchar_t* deviceName)
{
    DrvDevmode devmode = kDevmodeTemplate; // `deviceName` may lie in the output
    if (deviceName)
        StrCopyNW(devmode.publicPart.dmDeviceName, deviceName);
    publicPart = devmode.publicPart;
    privatePart = devmode.privatePart;
    ReplaceSettings(tree, record.settings);

    const ParamRef keys = record.settings.Find(kDevModeGroup);
    for (const auto& [key, field] : kPrivateFields)
        privatePart.*field = keys.GetInt(key);
    privatePart.units = std::min(static_cast<MeasureUnit>(keys.GetInt(kUnitsKey)), MeasureUnit::Points);
    privatePart.SetProfileName(record.name);
    FillPublicPart(publicPart, keys, privatePart);
}

void DevModeToProfile(ProfileRecord& record, const DEVMODEW& publicPart, const DrvPrivateDevmode& privatePart,
                      ParamRef tree)
{
    ReplaceSettings(record.settings, tree);

    const ParamRef keys = record.settings.Find(kDevModeGroup);
    for (const auto& [key, field] : kPrivateFields)
        keys.SetInt(key, privatePart.*field);
    keys.SetInt(kUnitsKey, static_cast<int32_t>(privatePart.units));
    keys.SetInt(kOrientationKey, publicPart.dmOrientation);
    keys.SetInt(kPaperSizeKey, publicPart.dmPaperSize);

    if (!record.name.IsEmpty())
        record.PutNameIntoSettings();
    else if (!record.TakeNameFromSettings())
        record.settings.Node()->MarkTreeIncomplete();
}
