// Writes one run-length coded PCX image.
#pragma once

#include "imaging/formats/standard/page_rows.h"

ResultCode Pcx_PrepareWrite(PageInfo& info, PageOpList& options, ResultCode& result);

// Starts at `position`, and leaves the stream at the image's end. A progress step for each row.
ResultCode Pcx_WriteImage(CStream& stream, int64_t position, const PageInfo& info, const RowSource& rows,
                          RowProgress& progress);
