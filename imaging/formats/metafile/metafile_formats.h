// The metafile module: it makes vector pages from Windows, placeable and enhanced metafiles. It has no writer.
#pragma once

#include "imaging/registry/format_plugin.h"

// A trailing space fills each id to four characters.
inline constexpr uint32_t kFormatIdWmf = FourCcBe("WMF ");
// The id's text is AMF, unlike the constant's name.
inline constexpr uint32_t kFormatIdApm = FourCcBe("AMF ");
inline constexpr uint32_t kFormatIdEmf = FourCcBe("EMF ");

// Combines the module's facility with a common code, so an error also tells which module it came
// from.
inline constexpr FacilityCodes kMetafileCodes{Facility::FormatMetafile};

inline constexpr ResultCode kMetafileInvalidArgument = kMetafileCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kMetafileInvalidFileFormat = kMetafileCodes.Error(CommonCode::InvalidFileFormat);
inline constexpr ResultCode kMetafileInvalidPageNumber = kMetafileCodes.Error(CommonCode::InvalidPageNumber);
inline constexpr ResultCode kMetafileInvalidFormatIndex = kMetafileCodes.Error(CommonCode::InvalidFormatIndex);
inline constexpr ResultCode kMetafileInvalidStructure = kMetafileCodes.Error(CommonCode::InvalidStructure);
inline constexpr ResultCode kMetafileOutOfMemory = kMetafileCodes.Error(CommonCode::OutOfMemory);

ResultCode MetafileFormats_GetInfo(FormatPluginInfo* info);
// Valid indices run from 0 to one less than the number of formats; others give
// kMetafileInvalidFormatIndex. Descriptor, coder and handler for one format are filled together.
ResultCode MetafileFormats_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                                     VectorHandlerTable* handler);
