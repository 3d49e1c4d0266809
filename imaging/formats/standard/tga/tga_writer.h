// Writes a page as a TGA file of version 2, top row first.
#pragma once

#include "imaging/registry/format_plugin.h"

ResultCode Tga_PrepareWrite(PageInfo& info, PageOpList& options, ResultCode& result);
ResultCode Tga_WritePage(CStream& stream, const PageInfo& info, const RowSource& rows, ProgressRecord& record);
