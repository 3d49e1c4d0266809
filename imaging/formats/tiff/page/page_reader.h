// Decodes the strips or tiles of a directory into its page.
#pragma once

#include "imaging/formats/tiff/structure/directory.h"
#include "imaging/page_info.h"

// A damaged strip keeps the rows that came, and gives a warning after the other strips are read. What the page still
// needs is left in the directory's flags. Progress is begun but not ended.
ResultCode TiffDirectory_Decode(TiffDirectory& directory, PageInfo& page, ProgressRecord& progress);
