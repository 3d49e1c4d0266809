// The BMP module: it reads Windows and OS/2 bitmap files, and writes Windows ones.
#pragma once

#include "imaging/registry/format_plugin.h"

// The space at the end makes up the fourth character. The reader also stores this value as the
// kPropFormat property of a page.
inline constexpr uint32_t kFormatIdBmp = FourCcBe("BMP ");

inline constexpr FacilityCodes kBmpCodes{Facility::FormatBmp};

inline constexpr ResultCode kBmpInvalidArgument = kBmpCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kBmpInvalidPageNumber = kBmpCodes.Error(CommonCode::InvalidPageNumber);
// Bmp_GetPageInfo answers this for unsupported headers as well as for files that are not bitmaps.
inline constexpr ResultCode kBmpCorrupted = kBmpCodes.Error(CommonCode::FileCorrupted);
// Answered for embedded JPEG and PNG data, whose headers are accepted but whose pixels are not
// decoded.
inline constexpr ResultCode kBmpUnsupported = kBmpCodes.Error(CommonCode::UnsupportedCompression);
inline constexpr ResultCode kBmpInvalidFormatIndex = kBmpCodes.Error(CommonCode::InvalidFormatIndex);
// The common code behind this is InternalError, so code that looks only at the common part sees no
// image type error.
inline constexpr ResultCode kBmpBadImageType = kBmpCodes.Error(CommonCode::InternalError);
inline constexpr ResultCode kBmpBadCompression = kBmpCodes.Error(CommonCode::InvalidFormatIdentifier);
inline constexpr ResultCode kBmpAborted = kBmpCodes.Error(CommonCode::Aborted);
inline constexpr ResultCode kBmpInvalidStructure = kBmpCodes.Error(CommonCode::InvalidStructure);
// Bmp_ReadPage also turns kDibNotDecoded into this.
inline constexpr ResultCode kBmpOutOfMemory = kBmpCodes.Error(CommonCode::OutOfMemory);

// The success that the open and prepareWrite slots answer.
inline constexpr ResultCode kBmpDone{1};

ResultCode BmpFormat_GetInfo(FormatPluginInfo* info);
ResultCode BmpFormat_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                               VectorHandlerTable* handler);
