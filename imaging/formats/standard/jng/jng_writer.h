// Writes a page as a JNG file.
#pragma once

#include "imaging/registry/format_plugin.h"

ResultCode Jng_PrepareWrite(PageInfo& info, PageOpList& options, ResultCode& result);

// An image with alpha takes its rows from the page's frame buffer, which must hold the converted pixels.
ResultCode Jng_WritePage(CStream& stream, PageInfo& info, const RowSource& rows, ProgressRecord& record);
