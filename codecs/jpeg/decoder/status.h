// The codes with which the JPEG decoder and its parts hand control back.
#pragma once

#include "codecs/codec_results.h"

inline constexpr ResultCode kJpegNeedInput = kCodecCodes.Success(0x2711);
inline constexpr ResultCode kJpegOutputFull = kCodecCodes.Success(0x2712);
inline constexpr ResultCode kJpegEndOfImage = kCodecCodes.Success(0x2713);

// These never leave the decoder.
inline constexpr ResultCode kJpegMarkerReached = kCodecCodes.Success(0x2714);
inline constexpr ResultCode kJpegRestartDue = kCodecCodes.Success(0x2716);
inline constexpr ResultCode kJpegTablesCutShort = kCodecCodes.Warning(0x2711);
