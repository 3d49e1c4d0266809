// The TIFF plug-in: DNG and TIFF, which share one reader. Only TIFF is written.
#pragma once

#include "imaging/registry/format_plugin.h"

ResultCode TiffFormats_GetInfo(FormatPluginInfo* info);
ResultCode TiffFormats_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                                 VectorHandlerTable* handler);
void TiffFormats_RegisterAtLoad();
