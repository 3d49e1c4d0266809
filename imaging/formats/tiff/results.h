// The result codes of the TIFF plug-in.
#pragma once

#include "foundation/result.h"

// Binds the codes below to the FormatTiff facility, so that only the number and the severity
// differ between them.
inline constexpr FacilityCodes kTiffCodes{Facility::FormatTiff};

inline constexpr ResultCode kTiffInvalidArgument = kTiffCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kTiffInvalidFile = kTiffCodes.Error(CommonCode::InvalidFileFormat);
inline constexpr ResultCode kTiffInvalidPageNumber = kTiffCodes.Error(CommonCode::InvalidPageNumber);
inline constexpr ResultCode kTiffUnsupportedCompression = kTiffCodes.Error(CommonCode::UnsupportedCompression);
inline constexpr ResultCode kTiffInvalidFormatIndex = kTiffCodes.Error(CommonCode::InvalidFormatIndex);
// Answered when an entry's type does not suit the reader: text from anything but Ascii, or reals
// from an integer type. It carries the general Failure number, so the number alone does not tell
// the cause.
inline constexpr ResultCode kTiffWrongFieldType = kTiffCodes.Error(CommonCode::Failure);
inline constexpr ResultCode kTiffUnsupportedColourSpace = kTiffCodes.Error(CommonCode::UnsupportedColourSpace);
inline constexpr ResultCode kTiffAborted = kTiffCodes.Error(CommonCode::Aborted);
inline constexpr ResultCode kTiffInvalidStructure = kTiffCodes.Error(CommonCode::InvalidStructure);
inline constexpr ResultCode kTiffOutOfMemory = kTiffCodes.Error(CommonCode::OutOfMemory);
// Also for a file that would grow beyond 4 GB.
inline constexpr ResultCode kTiffPositionOutOfFile = kTiffCodes.Error(0x2710);
// Shares 0x2711 with the warning kTiffDirectoryDamaged; only the severity tells the two apart. The
// integer readers answer it for types wider than four bytes.
inline constexpr ResultCode kTiffDirectoryCorrupted = kTiffCodes.Error(0x2711);
inline constexpr ResultCode kTiffNeedMoreBuffer = kTiffCodes.Error(0x2712);
// The errors skip 0x2713 to 0x2716 because the warnings below use those numbers. A new code needs
// a number that is free in both groups, or the two would share one message row.
inline constexpr ResultCode kTiffDecompressInitFailed = kTiffCodes.Error(0x2717);
inline constexpr ResultCode kTiffDecompressFailed = kTiffCodes.Error(0x2718);
inline constexpr ResultCode kTiffCompressInitFailed = kTiffCodes.Error(0x2719);
inline constexpr ResultCode kTiffCompressFailed = kTiffCodes.Error(0x271A);
inline constexpr ResultCode kTiffIncorrectCodingScheme = kTiffCodes.Error(0x271B);

// Warnings: what could be read stays usable.
inline constexpr ResultCode kTiffLinkOutOfFile = kTiffCodes.Warning(0x2710);
inline constexpr ResultCode kTiffDirectoryDamaged = kTiffCodes.Warning(0x2711);
inline constexpr ResultCode kTiffPaletteDamaged = kTiffCodes.Warning(0x2713);
inline constexpr ResultCode kTiffImageNotFound = kTiffCodes.Warning(0x2714);
inline constexpr ResultCode kTiffStreamDamaged = kTiffCodes.Warning(0x2715);
inline constexpr ResultCode kTiffSubDirectoryDamaged = kTiffCodes.Warning(0x2716);

// For the containers and property lists, which answer false when memory is out.
constexpr ResultCode TiffOutOfMemoryUnless(bool done)
{
    return done ? kOk : kTiffOutOfMemory;
}

// Enters the messages for the plug-in's own numbers; the function below takes them out again by
// facility.
void FormatTiff_RegisterFacility();
void FormatTiff_UnregisterFacility();
