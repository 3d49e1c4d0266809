// What the page-info slot reports of a directory.
#pragma once

#include "imaging/formats/tiff/structure/directory.h"
#include "imaging/page_info.h"

// Fills the page's format, size, palette and properties, and the resolution in the directory's info.
ResultCode TiffDirectory_Describe(TiffDirectory& directory, PageInfo& page);
