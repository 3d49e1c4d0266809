// The metafile module: it makes vector pages from Windows, placeable and enhanced metafiles. It has no writer.
#pragma once

#include "imaging/registry/format_plugin.h"

inline constexpr uint32_t kFormatIdWmf = FourCcBe("WMF ");
inline constexpr uint32_t kFormatIdApm = FourCcBe("AMF ");
inline constexpr uint32_t kFormatIdEmf = FourCcBe("EMF ");

inline constexpr ResultCode kMetafileInvalidArgument{0x82670001};
inline constexpr ResultCode kMetafileInvalidFileFormat{0x82670002};
inline constexpr ResultCode kMetafileInvalidPageNumber{0x82670004};
inline constexpr ResultCode kMetafileInvalidFormatIndex{0x82670008};
inline constexpr ResultCode kMetafileInvalidStructure{0x826702BC};
inline constexpr ResultCode kMetafileOutOfMemory{0x826703E8};

ResultCode MetafileFormats_GetInfo(FormatPluginInfo* info);
ResultCode MetafileFormats_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                                     VectorHandlerTable* handler);
