// Reads a page with Compression 7, a datastream for each strip or tile, or with Compression 6.
#pragma once

#include "imaging/formats/tiff/page/strips.h"
#include "imaging/page_info.h"

// The rows arrive in the page's own order of colours. When the data fails after some rows, those stay, with a warning.
ResultCode TiffDirectory_DecodeJpeg(TiffDirectory& directory, const TiffStripTable& strips, PageInfo& page,
                                    ProgressRecord& progress);
