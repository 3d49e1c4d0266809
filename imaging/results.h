// The result codes of the imaging core.
#pragma once

#include "foundation/result.h"

inline constexpr ResultCode kImgInvalidArgument{0x82030001};
inline constexpr ResultCode kImgInvalidFileFormat{0x82030002};
inline constexpr ResultCode kImgInvalidPageNumber{0x82030004};
inline constexpr ResultCode kImgInternalError{0x82030011};
inline constexpr ResultCode kImgAborted{0x820301F4};
inline constexpr ResultCode kImgOutOfMemory{0xC20303E8};
inline constexpr ResultCode kImgBufferTooSmall{0x820303EB};
inline constexpr ResultCode kImgNotImplemented{0x820304B0};
inline constexpr ResultCode kImgNotSupported{0x820304B1};
inline constexpr ResultCode kImgInvalidColour{0x82032711};
inline constexpr ResultCode kImgInvalidPageFormat{0x82032712};
inline constexpr ResultCode kImgPageNotDecoded{0x82032713};
inline constexpr ResultCode kImgGdiError{0x82032715};
inline constexpr ResultCode kImgDcInUse{0x82032716};
inline constexpr ResultCode kImgNotEmpty{0x82032717};
inline constexpr ResultCode kImgTooLarge{0x82032718};
inline constexpr ResultCode kImgParameterNotSet{0x8203271C};
inline constexpr ResultCode kImgConversionNeeded{0x4203271D};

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
