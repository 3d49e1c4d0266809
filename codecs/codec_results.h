// The result codes of the "Codecs" facility, shared by the codecs and the PDF stream filters. Their texts are the
// common ones.
#pragma once

#include "foundation/result.h"

inline constexpr FacilityCodes kCodecCodes{Facility::Codecs};

inline constexpr ResultCode kCodecOk = kCodecCodes.Success(CommonCode::Ok);

inline constexpr ResultCode kCodecInvalidArgument = kCodecCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kCodecInvalidFormat = kCodecCodes.Error(CommonCode::InvalidFileFormat);
inline constexpr ResultCode kCodecUnsupportedFormat = kCodecCodes.Error(CommonCode::UnsupportedFileFormat);
inline constexpr ResultCode kCodecInvalidPage = kCodecCodes.Error(CommonCode::InvalidPageNumber);
inline constexpr ResultCode kCodecCorruptFile = kCodecCodes.Error(CommonCode::FileCorrupted);
inline constexpr ResultCode kCodecNotInitialised = kCodecCodes.Error(CommonCode::NotInitialised);
inline constexpr ResultCode kCodecUnsupportedColorSpace = kCodecCodes.Error(CommonCode::UnsupportedColourSpace);
inline constexpr ResultCode kCodecInvalidStructure = kCodecCodes.Error(CommonCode::InvalidStructure);
inline constexpr ResultCode kCodecOutOfMemory = kCodecCodes.Error(CommonCode::OutOfMemory);
inline constexpr ResultCode kCodecTooLarge = kCodecCodes.Error(CommonCode::TooLarge);
inline constexpr ResultCode kCodecNotImplemented = kCodecCodes.Error(CommonCode::NotImplemented);

// Warnings with which a stream filter's coder hands control back.
inline constexpr ResultCode kCodecNeedInput = kCodecCodes.Warning(CommonCode::NeedMoreInput);
inline constexpr ResultCode kCodecNeedOutput = kCodecCodes.Warning(CommonCode::NeedMoreOutput);
inline constexpr ResultCode kCodecEndOfData = kCodecCodes.Warning(CommonCode::EndOfData);
