// The result codes of the imaging core.
#pragma once

#include "foundation/result.h"

inline constexpr FacilityCodes kImgCodes{Facility::ImagesCore};

inline constexpr ResultCode kImgInvalidArgument = kImgCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kImgInvalidFileFormat = kImgCodes.Error(CommonCode::InvalidFileFormat);
inline constexpr ResultCode kImgInvalidPageNumber = kImgCodes.Error(CommonCode::InvalidPageNumber);
inline constexpr ResultCode kImgInternalError = kImgCodes.Error(CommonCode::InternalError);
inline constexpr ResultCode kImgAborted = kImgCodes.Error(CommonCode::Aborted);
inline constexpr ResultCode kImgOutOfMemory = kImgCodes.Failure(CommonCode::OutOfMemory);
inline constexpr ResultCode kImgBufferTooSmall = kImgCodes.Error(CommonCode::BufferTooSmall);
inline constexpr ResultCode kImgNotImplemented = kImgCodes.Error(CommonCode::NotImplemented);
inline constexpr ResultCode kImgNotSupported = kImgCodes.Error(CommonCode::NotSupported);
inline constexpr ResultCode kImgInvalidColour = kImgCodes.Error(0x2711);
inline constexpr ResultCode kImgInvalidPageFormat = kImgCodes.Error(0x2712);
inline constexpr ResultCode kImgPageNotDecoded = kImgCodes.Error(0x2713);
inline constexpr ResultCode kImgGdiError = kImgCodes.Error(0x2715);
inline constexpr ResultCode kImgDcInUse = kImgCodes.Error(0x2716);
inline constexpr ResultCode kImgNotEmpty = kImgCodes.Error(0x2717);
inline constexpr ResultCode kImgTooLarge = kImgCodes.Error(0x2718);
inline constexpr ResultCode kImgParameterNotSet = kImgCodes.Error(0x271C);
inline constexpr ResultCode kImgConversionNeeded = kImgCodes.Warning(0x271D);

// A cancel, whichever module noticed it. In the operating system's facility the number means something else.
constexpr bool IsUserAbort(ResultCode code)
{
    return Failed(code) && NumberOf(code) == NumberOf(kImgAborted) && FacilityOf(code) != Facility::OperatingSystem;
}

// Exhausted memory, whichever module met it.
constexpr bool IsOutOfMemory(ResultCode code)
{
    return Failed(code) && NumberOf(code) == NumberOf(kImgOutOfMemory) && FacilityOf(code) != Facility::OperatingSystem;
}

// Those of the core and of the BMP and metafile modules.
void ImagesCore_RegisterFacilities();
void ImagesCore_UnregisterFacilities();
