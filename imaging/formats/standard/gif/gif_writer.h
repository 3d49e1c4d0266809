// Writes pages as the images of a GIF file, each with a colour table of its own.
#pragma once

#include "imaging/registry/format_plugin.h"

ResultCode Gif_PrepareWrite(PageInfos infos, std::span<PageOpList> options, std::span<ResultCode> results);
ResultCode Gif_WritePages(CStream& stream, PageInfos infos, std::span<const RowSource> rows, ProgressRecord& record);
