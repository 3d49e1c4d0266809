// The result codes of the standard-formats plug-in.
#pragma once

#include "foundation/result.h"

inline constexpr FacilityCodes kFormatCodes{Facility::FormatBase};

inline constexpr ResultCode kFormatInvalidArgument = kFormatCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kFormatInvalidFile = kFormatCodes.Error(CommonCode::InvalidFileFormat);
inline constexpr ResultCode kFormatUnsupportedFile = kFormatCodes.Error(CommonCode::UnsupportedFileFormat);
inline constexpr ResultCode kFormatInvalidPageNumber = kFormatCodes.Error(CommonCode::InvalidPageNumber);
inline constexpr ResultCode kFormatCorruptFile = kFormatCodes.Error(CommonCode::FileCorrupted);
inline constexpr ResultCode kFormatInvalidIndex = kFormatCodes.Error(CommonCode::InvalidFormatIndex);
// Also for an image type that the writer lacks.
inline constexpr ResultCode kFormatInternalError = kFormatCodes.Error(CommonCode::InternalError);
inline constexpr ResultCode kFormatInvalidIdentifier = kFormatCodes.Error(CommonCode::InvalidFormatIdentifier);
inline constexpr ResultCode kFormatAborted = kFormatCodes.Error(CommonCode::Aborted);
inline constexpr ResultCode kFormatInvalidStructure = kFormatCodes.Error(CommonCode::InvalidStructure);
inline constexpr ResultCode kFormatOutOfMemory = kFormatCodes.Error(CommonCode::OutOfMemory);
inline constexpr ResultCode kFormatZipInitFailed = kFormatCodes.Error(0x2710);
inline constexpr ResultCode kFormatDecompressFailed = kFormatCodes.Error(0x2711);
inline constexpr ResultCode kFormatCompressFailed = kFormatCodes.Error(0x2712);

// A warning: the file is corrupt, and the page holds what could be decoded.
inline constexpr ResultCode kFormatDamagedImage = kFormatCodes.Warning(CommonCode::FileCorrupted);

// For the containers and property lists, which answer false when memory is out.
constexpr ResultCode OutOfMemoryUnless(bool done)
{
    return done ? kOk : kFormatOutOfMemory;
}

void FormatBase_RegisterFacility();
void FormatBase_UnregisterFacility();
