// The result codes of the "Codecs" facility, shared by the codecs and the PDF stream filters. Their texts are the
// common ones.
#pragma once

#include "foundation/result.h"

inline constexpr ResultCode kCodecOk{0x02050000};

inline constexpr ResultCode kCodecInvalidArgument{0x82050001};
inline constexpr ResultCode kCodecInvalidFormat{0x82050002};
inline constexpr ResultCode kCodecUnsupportedFormat{0x82050003};
inline constexpr ResultCode kCodecInvalidPage{0x82050004};
inline constexpr ResultCode kCodecCorruptFile{0x82050005};
inline constexpr ResultCode kCodecNotInitialised{0x82050010};
inline constexpr ResultCode kCodecUnsupportedColorSpace{0x82050013};
inline constexpr ResultCode kCodecInvalidStructure{0x820502BC};
inline constexpr ResultCode kCodecOutOfMemory{0x820503E8};
inline constexpr ResultCode kCodecTooLarge{0x820503EA};
inline constexpr ResultCode kCodecNotImplemented{0x820504B0};

// Warnings with which a stream filter's coder hands control back.
inline constexpr ResultCode kCodecNeedInput{0x42050018};
inline constexpr ResultCode kCodecNeedOutput{0x42050019};
inline constexpr ResultCode kCodecEndOfData{0x4205001A};
