// Writes a page as a PNG file.
#pragma once

#include "imaging/registry/format_plugin.h"

ResultCode Png_PrepareWrite(PageInfo& info, PageOpList& options, ResultCode& result);

// An interlaced image takes its rows from the page's frame buffer, which must hold the converted pixels. The progress
// callback cannot cancel, and a file that fails is left without its "IEND".
ResultCode Png_WritePage(CStream& stream, PageInfo& info, const RowSource& rows, ProgressRecord& progress);
