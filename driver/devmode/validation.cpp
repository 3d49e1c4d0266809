#include "driver/devmode/validation.h"

#include "driver/devmode/conversion.h"
#include "driver/devmode/paper_size.h"
#include "driver/settings/profiles.h"
#include "driver/spooler.h"

#include <algorithm>

namespace
{

constexpr DWORD kUserSizeFields = DM_PAPERLENGTH | DM_PAPERWIDTH;
constexpr DWORD kPaperFields = DM_PAPERSIZE | DM_FORMNAME | kUserSizeFields;

constexpr short kFullScale = 100;
constexpr short kSmallestScale = 10;
constexpr short kLargestScale = 400;

struct NamedQuality
{
    short quality;
    short dpi;
};

constexpr NamedQuality kNamedQualities[] = {
    {DMRES_HIGH, 2400}, {DMRES_MEDIUM, 300}, {DMRES_LOW, 150}, {DMRES_DRAFT, 72}, {0, 300},
};

// Nothing of the old text stays behind the terminator, since DEVMODEs are compared byte by byte.
template <size_t Size>
void SetFieldText(wchar_t (&field)[Size], const wchar_t* text)
{
    std::ranges::fill(field, L'\0');
    StrCopyNW(field, text);
}

void SetPaper(DEVMODEW& devmode, uint16_t code, SIZE size, const wchar_t* formName)
{
    devmode.dmPaperSize = static_cast<short>(code);
    SetPublicPaperSize(devmode, size);
    SetFieldText(devmode.dmFormName, formName);
}

void SetForm(DEVMODEW& devmode, const PaperFormRecord& form)
{
    SetPaper(devmode, form.code, form.Size(), form.name);
}

// A public length at its limit stands for any length beyond it, which only our private part can tell.
int32_t UserLength(int32_t publicLength, int32_t privateLength)
{
    const bool isLonger = publicLength == kLargestPublicPaperLength && privateLength > publicLength;
    return ClampPaperSide(isLonger ? privateLength : publicLength);
}

void SetUserSize(const DEVMODEW& input, const DrvPrivateDevmode* inputPrivate, DrvDevmode& output)
{
    const SIZE beyond = inputPrivate ? SIZE{inputPrivate->customWidth, inputPrivate->customHeight} : SIZE{};
    const SIZE size{UserLength(PaperWidthOf(input), beyond.cx), UserLength(PaperLengthOf(input), beyond.cy)};
    SetPaper(output.publicPart, DMPAPER_USER, size, L"");
    output.privatePart.customWidth = size.cx;
    output.privatePart.customHeight = size.cy;
}

MergeResult MergeOrientation(const DEVMODEW& input, DEVMODEW& output)
{
    if (!(input.dmFields & DM_ORIENTATION))
        return MergeResult::Ok;
    if (input.dmOrientation != DMORIENT_PORTRAIT && input.dmOrientation != DMORIENT_LANDSCAPE)
        return MergeResult::InvalidOrientation;
    output.dmOrientation = input.dmOrientation;
    output.dmFields |= DM_ORIENTATION;
    return MergeResult::Ok;
}

void MergeScale(const DEVMODEW& input, DrvDevmode& output)
{
    if (!(input.dmFields & DM_SCALE))
        return;
    const short scale = input.dmScale < 1 ? kFullScale : std::clamp(input.dmScale, kSmallestScale, kLargestScale);
    output.publicPart.dmScale = scale;
    output.publicPart.dmFields |= DM_SCALE;
    output.privatePart.scale = scale;
}

void MergePaper(const CStrBufW& printerName, const DEVMODEW& input, const DrvPrivateDevmode* inputPrivate,
                DrvDevmode& output)
{
    if (!(input.dmFields & kPaperFields))
        return;
    DrvPrivateDevmode naming = output.privatePart; // loading writes the profile's name back
    CParamTree profile;
    LoadProfileForDevmode(printerName.Text(), CStrBufW(FieldText(input.dmDeviceName)).Text(), &naming, profile);

    DWORD& fields = output.publicPart.dmFields;
    fields = (fields & ~kPaperFields) | DM_PAPERSIZE;
    const uint32_t index = GetFormIndexFromDevmode(profile, &input);
    if (index == kUserSizeFormIndex)
    {
        SetUserSize(input, inputPrivate, output);
        fields |= kUserSizeFields;
    }
    else
    {
        SetForm(output.publicPart, GetPaperForm(profile, index));
        fields |= DM_FORMNAME;
    }
}

void MergeResolution(const DEVMODEW& input, DrvDevmode& output)
{
    if (!(input.dmFields & DM_PRINTQUALITY))
        return;
    const auto named = std::ranges::find(kNamedQualities, input.dmPrintQuality, &NamedQuality::quality);
    const auto dpi = static_cast<short>(named != std::end(kNamedQualities)
                                            ? named->dpi
                                            : std::clamp<int32_t>(input.dmPrintQuality, kLowestDpi, kHighestDpi));
    output.publicPart.dmPrintQuality = dpi;
    output.publicPart.dmYResolution = dpi;
    output.publicPart.dmFields |= DM_PRINTQUALITY;
    output.privatePart.dpi = dpi;
}

// The merges take over what an input sets, and leave the rest as the defaults had it: the template's paper fields
// beside a form, and a private part as it came. Both are made to say what a second validation would make of them.
void MakeCoherent(DrvDevmode& devmode)
{
    auto& [publicPart, privatePart] = devmode;
    const DWORD paperFields = publicPart.dmPaperSize == DMPAPER_USER ? kUserSizeFields : DM_FORMNAME;
    publicPart.dmFields = (publicPart.dmFields & ~kPaperFields) | DM_PAPERSIZE | paperFields;
    privatePart.customWidth = ClampPaperSide(privatePart.customWidth);
    privatePart.customHeight = ClampPaperSide(privatePart.customHeight);
    privatePart.dpi = publicPart.dmPrintQuality;
    privatePart.scale = publicPart.dmScale;
}

// With no printer to go by, the input's device decided which of its forms the paper is. The answer names that device
// too, since the forms that its paper code means, and its page size, are looked up by the name it carries.
void KeepDeviceOfForms(HANDLE printer, const wchar_t* printerName, const DEVMODEW& input, DEVMODEW& output)
{
    if (!GetFullPrinterName(printer, printerName).View().empty())
        return;
    const DEVMODEW whole = SnapshotDevmode(input).publicPart;
    if (whole.dmDeviceName[0] != L'\0')
        SetFieldText(output.dmDeviceName, CStrBufW(FieldText(whole.dmDeviceName)).Text());
}

} // namespace

bool IsMetricLocale()
{
    char system[16] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, system, sizeof(system));
    return system[0] == '0';
}

DrvDevmode BuildDefaultDevmode(HANDLE printer, const wchar_t* printerName)
{
    DrvDevmode devmode = kDevmodeTemplate;
    auto& [publicPart, privatePart] = devmode;
    if (!TextView(printerName).empty())
    {
        const bool metric = IsMetricLocale();
        privatePart.units = metric ? MeasureUnit::Millimetres : MeasureUnit::Inches;
        CParamTree profile;
        LoadProfileForDevmode(GetFullPrinterName(printer, printerName).Text(), printerName, &privatePart, profile);
        SetForm(publicPart, GetPaperForm(profile, metric ? kA4FormIndex : kLetterFormIndex));
        SetFieldText(publicPart.dmDeviceName, printerName);
    }
    publicPart.dmPelsWidth = privatePart.customWidth = PaperWidthOf(publicPart);
    publicPart.dmPelsHeight = privatePart.customHeight = PaperLengthOf(publicPart);
    return devmode;
}

MergeResult MergeDevmode(HANDLE printer, const wchar_t* printerName, const DEVMODEW& input, DrvDevmode& output)
{
    // The template fills in what an older DEVMODE lacks.
    DrvDevmode working = kDevmodeTemplate;
    if (!ConvertDevmode(input, working.publicPart))
        return MergeResult::Ok;
    const DrvPrivateDevmode* const own = FindPrivateDevmode(&input) ? &working.privatePart : nullptr;
    if (own)
        output.privatePart = *own;

    const DEVMODEW& wanted = working.publicPart;
    MergeScale(wanted, output);
    MergePaper(GetFullPrinterName(printer, printerName), wanted, own, output);
    MergeResolution(wanted, output);
    output.publicPart.dmPelsWidth = wanted.dmPelsWidth;
    output.publicPart.dmPelsHeight = wanted.dmPelsHeight;
    return MergeOrientation(wanted, output.publicPart);
}

MergeResult ValidateDevmode(HANDLE printer, const wchar_t* printerName, const DEVMODEW* input, DrvDevmode& output)
{
    DrvDevmode merged = BuildDefaultDevmode(printer, printerName);
    MergeResult result = MergeResult::Ok;
    const auto stored = ReadPrinterInfo<PRINTER_INFO_2W>(printer, 2);
    if (stored && stored->pDevMode)
        result = MergeDevmode(printer, printerName, *stored->pDevMode, merged);
    if (input)
    {
        result = MergeDevmode(printer, printerName, *input, merged);
        KeepDeviceOfForms(printer, printerName, *input, merged.publicPart);
    }
    MakeCoherent(merged);
    output = merged;
    return result;
}
