// Makes one interchange datastream of a page in the withdrawn JPEG scheme of TIFF 6.0 (Compression 6).
#pragma once

#include "imaging/formats/tiff/jpeg/segments.h"
#include "imaging/formats/tiff/page/strips.h"

// From the header that JPEGInterchangeFormat points at, or else from the tables that the tags list.
ResultCode TiffJpeg_BuildOldJpegStream(const TiffDirectory& directory, const TiffStripTable& strips,
                                       TiffJpegSegments& segments);
