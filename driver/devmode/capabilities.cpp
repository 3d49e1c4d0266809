#include "driver/devmode/capabilities.h"

#include "driver/devmode/conversion.h"
#include "driver/devmode/validation.h"
#include "driver/settings/paper_forms.h"
#include "driver/settings/profiles.h"
#include "driver/spooler.h"

#include <algorithm>
#include <array>

namespace
{

struct FixedAnswer
{
    uint16_t capability;
    int32_t answer;
};

constexpr int32_t kPagesPerMinute = 400;
constexpr int32_t kLandscapeRotation = 90;

constexpr FixedAnswer kFixedAnswers[] = {
    {DC_DUPLEX, FALSE},
    {DC_COLLATE, FALSE},
    {DC_STAPLE, FALSE},
    {DC_SIZE, sizeof(DEVMODEW)},
    {DC_EXTRA, sizeof(DrvPrivateDevmode)},
    {DC_TRUETYPE, DCTT_DOWNLOAD | DCTT_SUBDEV},
    {DC_ORIENTATION, kLandscapeRotation},
    {DC_COPIES, 1},
    {DC_COLORDEVICE, TRUE},
    {DC_PRINTRATEUNIT, PRINTRATEUNIT_PPM},
    {DC_PRINTRATE, kPagesPerMinute},
    {DC_PRINTRATEPPM, kPagesPerMinute},
};

// Width and length in tenths of a millimetre.
constexpr int32_t kSmallestExtent = MAKELONG(127, 127);
constexpr int32_t kLargestExtent = MAKELONG(INT16_MAX, INT16_MAX);

constexpr uint16_t kBins[] = {DMBIN_AUTO};
constexpr wchar_t kBinNames[][24] = {L"Main Tray"};
constexpr uint32_t kPagesPerSheet[] = {1, 2, 4, 6, 8, 9, 16};
constexpr SIZE kResolutions[] = {{72, 72},   {96, 96},   {100, 100}, {150, 150},   {200, 200},
                                 {300, 300}, {400, 400}, {600, 600}, {1200, 1200}, {2400, 2400}};

template <typename T>
void Store(void* output, const T& value, uint32_t index = 0)
{
    if (output)
        std::memcpy(static_cast<uint8_t*>(output) + index * sizeof(T), &value, sizeof(T));
}

template <typename T, size_t Count>
int32_t AnswerList(void* output, const T (&list)[Count])
{
    Store(output, list);
    return Count;
}

int32_t AnswerExtent(void* output, int32_t extent)
{
    Store(output, extent);
    return extent;
}

std::array<wchar_t, PaperFormRecord::kNameSize> NameEntry(const PaperFormRecord& form)
{
    std::array<wchar_t, PaperFormRecord::kNameSize> entry{};
    StrCopyNW(entry.data(), form.name, entry.size());
    return entry;
}

// Lists an entry for each form of the printer's profile, and a last one for the user-defined size.
template <typename MakeEntry>
int32_t AnswerPapers(HANDLE printer, const wchar_t* deviceName, const DEVMODEW* devmode, void* output,
                     MakeEntry makeEntry)
{
    DrvDevmode merged;
    ValidateDevmode(printer, deviceName, devmode, merged);
    CParamTree profile;
    LoadProfileForDevmode(GetFullPrinterName(printer, deviceName).Text(), merged.publicPart.dmDeviceName,
                          &merged.privatePart, profile);

    uint32_t listed = 0;
    for (uint32_t index = 0; index < GetCustomFormCount(profile, FormCount::WithBuiltIn); ++index)
    {
        if (const std::optional<PaperFormRecord> form = FindOfferedForm(profile, index))
            Store(output, makeEntry(*form), listed++);
    }
    const PaperFormRecord userSize{L"Custom", DMPAPER_USER, FormUnit::TenthMillimetre, merged.privatePart.customWidth,
                                   merged.privatePart.customHeight};
    Store(output, makeEntry(userSize), listed);
    return static_cast<int32_t>(listed + 1);
}

} // namespace

int32_t QueryDeviceCaps(HANDLE printer, const wchar_t* deviceName, uint16_t capability, void* output,
                        const DEVMODEW* devmode)
{
    switch (capability)
    {
    case DC_FIELDS:
        return static_cast<int32_t>((devmode ? SnapshotDevmode(*devmode) : kDevmodeTemplate).publicPart.dmFields);
    case DC_VERSION:
        return kDevmodeTemplate.publicPart.dmSpecVersion;
    case DC_DRIVER:
        return kDevmodeTemplate.publicPart.dmDriverVersion;
    case DC_PAPERS:
        return AnswerPapers(printer, deviceName, devmode, output, [](const auto& form) { return form.code; });
    case DC_PAPERSIZE:
        return AnswerPapers(printer, deviceName, devmode, output, [](const auto& form) { return form.Size(); });
    case DC_PAPERNAMES:
    case DC_MEDIAREADY:
        return AnswerPapers(printer, deviceName, devmode, output, NameEntry);
    case DC_MINEXTENT:
        return AnswerExtent(output, kSmallestExtent);
    case DC_MAXEXTENT:
        return AnswerExtent(output, kLargestExtent);
    case DC_BINS:
        return AnswerList(output, kBins);
    case DC_BINNAMES:
        return AnswerList(output, kBinNames);
    case DC_ENUMRESOLUTIONS:
        return AnswerList(output, kResolutions);
    case DC_NUP:
        return AnswerList(output, kPagesPerSheet);
    case DC_FILEDEPENDENCIES:
        Store(output, L'\0');
        return 0;
    default:
        const auto fixed = std::ranges::find(kFixedAnswers, capability, &FixedAnswer::capability);
        return fixed != std::end(kFixedAnswers) ? fixed->answer : kUnsupportedCapability;
    }
}
