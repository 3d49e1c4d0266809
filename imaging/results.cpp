/*
 * Supplies the message texts for the imaging core's own result codes and registers its three
 * facilities.
 */
#include "imaging/results.h"

#include "foundation/result_registry.h"

namespace
{

// The numbers are those that results.h passes to kImgCodes, so a code changed there has to change
// here as well.
constexpr ResultMessage kMessages[] = {
    {0x2710, "Error accessing frame"},
    {0x2711, "Invalid color"},
    {0x2712, "Invalid page format"},
    {0x2713, "Page not decoded"},
    {0x2714, "Bad file data"},
    {0x2715, "GDI error"},
    {0x2716, "Page DC already in use"},
    {0x2717, "Image isn't empty"},
    {0x2718, "Image is too large"},
    {0x2719, "Image is too small"},
    {0x271A, "Page already included into another image"},
    {0x271B, "Pages have different formats"},
    {0x271C, "Parameter not set"},
    {0x271D, "Page format convertion needed"},
};

} // namespace

void ImagesCore_RegisterFacilities()
{
    RegisterResultFacility(Facility::ImagesCore, kMessages, "ImagesCore");
    // The two format modules are registered without messages of their own.
    RegisterResultFacility(Facility::FormatBmp, {}, "FormatBmp");
    RegisterResultFacility(Facility::FormatMetafile, {}, "FormatxMF");
}

void ImagesCore_UnregisterFacilities()
{
    // Undone in the reverse order of registration.
    UnregisterResultFacility(Facility::FormatMetafile);
    UnregisterResultFacility(Facility::FormatBmp);
    UnregisterResultFacility(Facility::ImagesCore);
}
