// Makes the pages of a GIF file as a player shows them: each image drawn over what the earlier ones have left.
#pragma once

#include "imaging/formats/standard/gif/gif_structure.h"
#include "imaging/registry/format_plugin.h"

// Page i shows image i. After a failure, the pages that are complete are marked as decoded.
ResultCode Gif_ComposePages(CStream& stream, const GifStructure& file, PageInfos pages, ProgressRecord& record);
