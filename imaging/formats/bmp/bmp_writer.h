// The writing side of the BMP module.
#pragma once

#include "imaging/formats/bmp/bmp_format.h"

ResultCode Bmp_PrepareWrite(PageInfos infos, std::span<PageOpList> options, std::span<ResultCode> results);

// The page is as Bmp_PrepareWrite asked for. Run-length data is taken from its frame buffer, not from `rows`.
ResultCode Bmp_WritePage(CStream& stream, const PageInfo& page, RowSource rows, ProgressRecord& progress);
