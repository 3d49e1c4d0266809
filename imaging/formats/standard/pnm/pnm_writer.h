// Writes PBM, PGM and PPM files, as text or binary.
#pragma once

#include "imaging/formats/standard/pnm/pnm_header.h"
#include "imaging/registry/format_plugin.h"

ResultCode Pnm_PrepareWrite(PnmKind kind, PageInfo& info, PageOpList& options);
ResultCode Pnm_WritePage(PnmKind kind, CStream& stream, const PageInfo& info, const RowSource& rows,
                         ProgressRecord& record);
