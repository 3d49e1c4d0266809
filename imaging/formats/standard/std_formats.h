// The plug-in "FormatBase", which offers the common raster formats to the registry.
#pragma once

#include "imaging/registry/format_plugin.h"

ResultCode StdFormats_GetInfo(FormatPluginInfo* info);
ResultCode StdFormats_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                                VectorHandlerTable* handler);

// Adds the plug-in to the library's registry. When it is refused, its formats are simply not there.
void StdFormats_RegisterAtLoad();
