// Writes DCX files, and edits them in place. The edits work on the stream alone, and ignore the handle.
#pragma once

#include "imaging/registry/format_plugin.h"

ResultCode Dcx_WritePages(CStream& stream, PageInfos infos, std::span<const RowSource> rows, ProgressRecord& record);

// A negative index means after the last page. When a new page fails or is cancelled, the file stays as it was.
ResultCode Dcx_InsertPages(CoderHandle, uint32_t index, CStream& stream, PageInfos infos,
                           std::span<const RowSource> rows, ProgressRecord& record);

// A negative `first` means the last `count` pages, and a negative count or target the end. Both answer the number of
// pages that the file had.
ResultCode Dcx_DeletePages(CoderHandle, int32_t first, uint32_t count, CStream& stream, ProgressRecord&);
ResultCode Dcx_MovePages(CoderHandle, int32_t first, uint32_t count, uint32_t target, CStream& stream, ProgressRecord&);
