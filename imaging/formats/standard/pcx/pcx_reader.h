// Reads one PCX image, wherever it lies in its stream.
#pragma once

#include "imaging/formats/standard/pcx/pcx_header.h"

// The success that the open slots of PCX and DCX answer.
inline constexpr ResultCode kPcxOpened{1};

ResultCode Pcx_FillPageInfo(CStream& stream, const PcxExtent& image, uint32_t formatId, PageInfo& info);
ResultCode Pcx_ReadImage(CStream& stream, const PcxExtent& image, PageInfo& info, ProgressRecord& record);
