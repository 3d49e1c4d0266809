#include "driver/settings/paper_forms.h"

#include "driver/registry/driver_key.h"
#include "driver/settings/schema.h"
#include "driver/settings/stores/registry_store.h"
#include "driver/settings/tree/param_path.h"

#include <utility>

namespace
{

constexpr FormUnit kInch = FormUnit::ThousandthInch;
constexpr FormUnit kMetric = FormUnit::TenthMillimetre;

// Stands for a stored unit that the record's 16 bits cannot hold, which would otherwise lose its high bits and pass
// for one of the two.
constexpr FormUnit kUnitOutOfRange = static_cast<FormUnit>(UINT16_MAX);

constexpr PaperFormRecord kBuiltInForms[] = {
    {L"Letter/ANSI A", DMPAPER_LETTER, kInch, 8500, 11000},
    {L"Tabloid/ANSI B", DMPAPER_TABLOID, kInch, 11000, 17000},
    {L"ANSI Super B", DMPAPER_USER + 1, kInch, 13000, 19000},
    {L"ANSI C", DMPAPER_CSHEET, kInch, 17000, 22000},
    {L"ANSI D", DMPAPER_DSHEET, kInch, 22000, 34000},
    {L"ANSI E", DMPAPER_ESHEET, kInch, 34000, 44000},
    {L"ANSI F", DMPAPER_USER + 2, kInch, 28000, 40000},
    {L"US Legal", DMPAPER_LEGAL, kInch, 8500, 14000},
    {L"Statement", DMPAPER_STATEMENT, kInch, 5500, 8500},
    {L"Executive", DMPAPER_EXECUTIVE, kInch, 7250, 10500},
    {L"A0", DMPAPER_USER + 3, kMetric, 8410, 11890},
    {L"A1", DMPAPER_USER + 4, kMetric, 5940, 8410},
    {L"A2", DMPAPER_A2, kMetric, 4200, 5940},
    {L"A3", DMPAPER_A3, kMetric, 2970, 4200},
    {L"A4", DMPAPER_A4, kMetric, 2100, 2970},
    {L"A5", DMPAPER_A5, kMetric, 1480, 2100},
    {L"B0", DMPAPER_USER + 5, kMetric, 10000, 14140},
    {L"B1", DMPAPER_USER + 6, kMetric, 7070, 10000},
    {L"B2", DMPAPER_USER + 7, kMetric, 5000, 7070},
    {L"B4", DMPAPER_ISO_B4, kMetric, 2500, 3536},
    {L"B4 (JIS)", DMPAPER_B4, kMetric, 2570, 3640},
    {L"B5", DMPAPER_ENV_B5, kMetric, 1760, 2500},
    {L"B5 (JIS)", DMPAPER_B5, kMetric, 1820, 2570},
    {L"Folio", DMPAPER_FOLIO, kInch, 8500, 13000},
    {L"Quarto", DMPAPER_QUARTO, kMetric, 2150, 2750},
    {L"Note", DMPAPER_NOTE, kInch, 8500, 11000},
    {L"Envelope #9", DMPAPER_ENV_9, kInch, 3875, 8875},
    {L"Envelope #10", DMPAPER_ENV_10, kInch, 4125, 9500},
    {L"Envelope #11", DMPAPER_ENV_11, kInch, 4500, 10375},
    {L"Envelope #14", DMPAPER_ENV_14, kInch, 5000, 11500},
    {L"Envelope DL", DMPAPER_ENV_DL, kMetric, 1100, 2200},
    {L"Envelope C5", DMPAPER_ENV_C5, kMetric, 1620, 2290},
    {L"Envelope C3", DMPAPER_ENV_C3, kMetric, 3240, 4580},
    {L"Envelope C4", DMPAPER_ENV_C4, kMetric, 2290, 3240},
    {L"Envelope C6", DMPAPER_ENV_C6, kMetric, 1140, 1620},
    {L"Envelope C65", DMPAPER_ENV_C65, kMetric, 1140, 2290},
    {L"Envelope B6", DMPAPER_ENV_B6, kMetric, 1250, 1760},
    {L"Env. Monarch", DMPAPER_ENV_MONARCH, kInch, 3875, 7500},
    {L"Env. Personal", DMPAPER_ENV_PERSONAL, kInch, 3625, 6500},
    {L"18x24", DMPAPER_USER + 8, kInch, 18000, 24000},
    {L"24x36", DMPAPER_USER + 9, kInch, 24000, 36000},
    {L"30x42", DMPAPER_USER + 10, kInch, 30000, 42000},
};
static_assert(std::size(kBuiltInForms) == kBuiltInFormCount && kBuiltInForms[kA4FormIndex].code == DMPAPER_A4);

// A custom form's paper code is its form index plus this.
constexpr uint32_t kCustomCodeOffset = 314;

constexpr wchar_t kCustomFormsKey[] = L"CustomForms";

// The machine's forms are kept beside the driver key, not below it.
constexpr std::wstring_view kDriverKey = kDriverKeyPath;
constexpr std::wstring_view kProductKey = kDriverKey.substr(0, kDriverKey.rfind(L'\\'));

int32_t ToTenthsOfMillimetre(int32_t length, FormUnit unit)
{
    return unit == kInch ? MulDiv(length, kTenthMillimetresPerInch, kThousandthsPerInch) : length;
}

ResultCode LoadMachineForms(ParamRef forms)
{
    CStrBufW path;
    if (!forms || !JoinKeyPath(path, {kProductKey, L"Global", kCustomFormsKey}))
        return kParamOutOfMemory;
    return CParamRegStore(HKEY_LOCAL_MACHINE, path).Load(forms);
}

// Only what the Custom Forms dialog could have made is offered: a named form in one of the two units, whose sides a
// user size could have. Anything else came from a damaged profile or registry, and may not reach the spooler.
bool CanBeOffered(const PaperFormRecord& form)
{
    const SIZE size = form.Size();
    const SIZE allowed = ClampPaperSize(size);
    const bool knownUnit = form.unit == kInch || form.unit == kMetric;
    return knownUnit && form.name[0] != L'\0' && size.cx == allowed.cx && size.cy == allowed.cy;
}

PaperFormRecord ReadCustomForm(ParamRef item)
{
    PaperFormRecord form = {};
    StrCopyNW(form.name, item.GetString(L"Name"));
    const int32_t unit = item.GetInt(L"Unit");
    form.unit = std::in_range<uint16_t>(unit) ? static_cast<FormUnit>(unit) : kUnitOutOfRange;
    form.width = item.GetInt(L"Width");
    form.height = item.GetInt(L"Height");
    return form;
}

PaperFormRecord MissingForm()
{
    PaperFormRecord missing = kBuiltInForms[kA4FormIndex];
    missing.code = 0;
    return missing;
}

} // namespace

SIZE PaperFormRecord::Size() const
{
    return {ToTenthsOfMillimetre(width, unit), ToTenthsOfMillimetre(height, unit)};
}

PaperFormRecord GetPaperForm(ParamRef profile, uint32_t index)
{
    if (index < kBuiltInFormCount)
        return kBuiltInForms[index];
    PaperFormRecord form = GetCustomForm(profile, index - kBuiltInFormCount);
    if (!CanBeOffered(form))
        form = MissingForm();
    form.code = static_cast<uint16_t>(index + kCustomCodeOffset);
    return form;
}

PaperFormRecord GetCustomForm(ParamRef profile, uint32_t customIndex)
{
    const ParamRef item = profile.Find(kCustomFormsKey).GetItem(customIndex);
    return item ? ReadCustomForm(item) : MissingForm();
}

std::optional<PaperFormRecord> FindOfferedForm(ParamRef profile, uint32_t index)
{
    if (index >= GetCustomFormCount(profile, FormCount::WithBuiltIn) ||
        (index >= kBuiltInFormCount && !CanBeOffered(GetCustomForm(profile, index - kBuiltInFormCount))))
        return std::nullopt;
    return GetPaperForm(profile, index);
}

uint32_t GetCustomFormCount(ParamRef profile, FormCount mode)
{
    const uint32_t count = std::min(profile.Find(kCustomFormsKey).GetItemCount(), kMaxCustomForms);
    return mode == FormCount::WithBuiltIn ? kBuiltInFormCount + count : count;
}

SIZE GetPaperFormSize(ParamRef profile, uint32_t index)
{
    return GetPaperForm(profile, index).Size();
}

void LoadCustomForms(ParamRef profile)
{
    const ParamRef forms = profile.Find(kCustomFormsKey);
    if (!forms)
        return;
    const CParamTree machineForms(kMachineFormsTable);
    if (LoadMachineForms(machineForms) == kParamOutOfMemory)
        return forms.Node()->MarkTreeIncomplete();
    for (const ParamRef machineForm : machineForms.Items())
    {
        const ParamRef sameName = FindItemByName(forms, machineForm.GetString(L"Name"));
        (sameName ? sameName : forms.AddItem()).CopyFrom(machineForm);
    }
}
