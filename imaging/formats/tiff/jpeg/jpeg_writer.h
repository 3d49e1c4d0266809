// Writes a page with Compression 7: a datastream of tables, and the strip as a datastream without them.
#pragma once

#include "imaging/formats/tiff/structure/directory.h"
#include "imaging/registry/format_plugin.h"

// Takes grey or blue, green, red rows, and sets the entries that JPEG needs. The strip ends at the output's position.
ResultCode TiffDirectory_EncodeJpeg(TiffDirectory& directory, const RowSource& rows, TiffOutput& output,
                                    ProgressRecord& progress, uint32_t& stripOffset);
