/*
 * Loads the printer's profile for a DEVMODE, adds the measurements of its paper form, and saves
 * the result to a memory stream as differences only.
 */
#include "driver/job/job_settings.h"

#include "driver/devmode/conversion.h"
#include "driver/settings/paper_forms.h"
#include "driver/settings/profiles.h"
#include "driver/settings/stores/profile_store.h"

namespace
{

// The receiver does not know the paper forms.
void SpellOutSheetSize(ParamRef profile)
{
    const int32_t form = profile.GetInt(L"Paper.SheetSizeIndex");
    // A negative index names no form, so the width and height in the profile stay as they are.
    if (form < 0)
        return;
    const SIZE size = GetPaperFormSize(profile, form);
    profile.SetInt(L"Paper.SheetWidth", size.cx);
    profile.SetInt(L"Paper.SheetHeight", size.cy);
}

} // namespace

ResultCode SaveJobSettings(const wchar_t* printerName, const DrvDevmode& devmode, CMemStream& stream)
{
    DrvPrivateDevmode naming = devmode.privatePart; // loading writes the profile's name back
    CParamTree profile;
    LoadProfileForDevmode(printerName, CStrBufW(FieldText(devmode.publicPart.dmDeviceName)).Text(), &naming, profile);
    SpellOutSheetSize(profile);
    // One check after the load and the two added values covers both, before the stream is created.
    if (!profile.IsComplete())
        return kCommonOutOfMemory;

    RETURN_IF_FAILED(stream.Create());
    return CParamProfileStore(&stream).Save(profile, SaveScope::Differences);
}
