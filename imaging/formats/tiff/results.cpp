/*
 * Ties the TIFF plug-in's result numbers to readable messages for as long as the facility is
 * registered. The start-up step of the plug-in pairs the two functions, one to enter the table and
 * one to withdraw it.
 */
#include "imaging/formats/tiff/results.h"

#include "foundation/result_registry.h"

void FormatTiff_RegisterFacility()
{
    // Codes built from CommonCode have no row here. Neither have kTiffLinkOutOfFile and
    // kTiffDirectoryDamaged, which are made from the same numbers as the first two rows.
    static constexpr ResultMessage kMessages[] = {
        {NumberOf(kTiffPositionOutOfFile), "Position Out of File"},
        {NumberOf(kTiffDirectoryCorrupted), "TIFF Directory Corrupted"},
        {NumberOf(kTiffSubDirectoryDamaged), "TIFF SubDirectory Corrupted"},
        {NumberOf(kTiffNeedMoreBuffer), "Need More Buffer"},
        {NumberOf(kTiffPaletteDamaged), "Palette Corrupted"},
        {NumberOf(kTiffImageNotFound), "Image not Found"},
        {NumberOf(kTiffStreamDamaged), "Stream Corrupted"},
        {NumberOf(kTiffDecompressInitFailed), "Decompress Initialization Error"},
        {NumberOf(kTiffDecompressFailed), "Decompress Error"},
        {NumberOf(kTiffCompressInitFailed), "Compress Initialization Error"},
        {NumberOf(kTiffCompressFailed), "Compress Error"},
        {NumberOf(kTiffIncorrectCodingScheme), "Incorrect Coding Scheme"},
    };
    RegisterResultFacility(Facility::FormatTiff, kMessages, "FormatTiff");
}

void FormatTiff_UnregisterFacility()
{
    UnregisterResultFacility(Facility::FormatTiff);
}
