/*
 * Registers the message texts of the plug-in's three zip errors under the facility name
 * "FormatBase", and removes that facility again.
 */
#include "imaging/formats/standard/results.h"

#include "foundation/result_registry.h"

void FormatBase_RegisterFacility()
{
    // Static storage keeps the table alive after the call.
    static constexpr ResultMessage kMessages[] = {
        {NumberOf(kFormatZipInitFailed), "Error initializing zip codec"},
        {NumberOf(kFormatDecompressFailed), "Error decompressing data"},
        {NumberOf(kFormatCompressFailed), "Error compressing data"},
    };
    RegisterResultFacility(Facility::FormatBase, kMessages, "FormatBase");
}

void FormatBase_UnregisterFacility()
{
    UnregisterResultFacility(Facility::FormatBase);
}
