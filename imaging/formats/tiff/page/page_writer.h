// Writes a page as one strip, followed by the values of its tags and its directory.
#pragma once

#include "imaging/formats/tiff/structure/directory.h"
#include "imaging/registry/format_plugin.h"

// Fills the info of a new directory, and the entries that need no place in the file. Writes nothing.
ResultCode TiffDirectory_SetupForWrite(TiffDirectory& directory, const PageInfo& page);

// Writes at the end of the stream, and leaves the linking to the caller. Progress is begun but not ended.
ResultCode TiffDirectory_WriteData(TiffDirectory& directory, const PageInfo& page, const RowSource& rows,
                                   ProgressRecord& progress);
