// Writes pages as a JBIG2 file.
#pragma once

#include "imaging/registry/format_plugin.h"

ResultCode Jbig2_PrepareWrite(PageInfos infos, std::span<PageOpList> options, std::span<ResultCode> results);

// The first page's parameters choose the encoding and the organisation.
ResultCode Jbig2_WritePages(CStream& stream, PageInfos infos, std::span<const RowSource> rows);
