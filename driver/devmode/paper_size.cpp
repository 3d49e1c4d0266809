#include "driver/devmode/paper_size.h"

#include "driver/devmode/conversion.h"
#include "driver/settings/profiles.h"

namespace
{

template <typename Matches>
std::optional<uint32_t> FindForm(ParamRef profile, Matches matches)
{
    const uint32_t count = GetCustomFormCount(profile, FormCount::WithBuiltIn);
    for (uint32_t index = 0; index < count; ++index)
    {
        const std::optional<PaperFormRecord> form = FindOfferedForm(profile, index);
        if (form && matches(*form))
            return index;
    }
    return std::nullopt;
}

// A DEVMODE that was never validated may hold any user size.
SIZE UserSizeOf(const DrvPrivateDevmode& privatePart)
{
    return ClampPaperSize({privatePart.customWidth, privatePart.customHeight});
}

SIZE ToDots(int32_t width, int32_t height, FormUnit unit, int32_t dpi)
{
    const int unitsPerInch = unit == FormUnit::ThousandthInch ? kThousandthsPerInch : kTenthMillimetresPerInch;
    return {MulDiv(width, dpi, unitsPerInch), MulDiv(height, dpi, unitsPerInch)};
}

} // namespace

uint32_t FindFormIndexForPaper(ParamRef profile, DWORD fields, uint16_t paperCode, std::wstring_view formName)
{
    if ((fields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) && (paperCode == 0 || paperCode == DMPAPER_USER))
        return kUserSizeFormIndex;

    std::optional<uint32_t> index;
    if (fields & DM_PAPERSIZE)
        index = FindForm(profile, [&](const PaperFormRecord& form) { return form.code == paperCode; });
    if (!index && (fields & DM_FORMNAME))
        index = FindForm(profile, [&](const PaperFormRecord& form) { return form.name == formName; });
    return index.value_or(kLetterFormIndex);
}

uint32_t GetFormIndexFromDevmode(ParamRef profile, const DEVMODEW* devmode)
{
    if (!devmode)
        return kLetterFormIndex;
    const DEVMODEW whole = SnapshotDevmode(*devmode).publicPart;
    return FindFormIndexForPaper(profile, whole.dmFields, whole.dmPaperSize, FieldText(whole.dmFormName));
}

SIZE GetPaperSizeForDevmode(ParamRef profile, const DEVMODEW* devmode, const DrvPrivateDevmode& privatePart)
{
    const uint32_t index = GetFormIndexFromDevmode(profile, devmode);
    return index >= kUserSizeFormIndex ? UserSizeOf(privatePart) : GetPaperFormSize(profile, index);
}

SIZE GetPageSize(const DEVMODEW& devmode, PageUnit unit)
{
    auto [publicPart, privatePart] = SnapshotDevmode(devmode);
    CParamTree profile;
    LoadProfileForDevmode(CStrBufW(FieldText(publicPart.dmDeviceName)).Text(), nullptr, &privatePart, profile);
    if (unit == PageUnit::TenthMillimetre)
        return GetPaperSizeForDevmode(profile, &devmode, privatePart);

    // Going through tenths of a millimetre would round twice.
    const int32_t dpi = std::clamp(privatePart.dpi, kLowestDpi, kHighestDpi);
    const uint32_t index = GetFormIndexFromDevmode(profile, &devmode);
    if (index >= kUserSizeFormIndex)
    {
        const SIZE size = UserSizeOf(privatePart);
        return ToDots(size.cx, size.cy, FormUnit::TenthMillimetre, dpi);
    }
    const PaperFormRecord form = GetPaperForm(profile, index);
    return ToDots(form.width, form.height, form.unit, dpi);
}
