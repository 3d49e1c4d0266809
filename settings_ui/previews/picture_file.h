// Pictures from the user's files, as the previews hold them.
#pragma once

#include "imaging/page/image_page.h"
#include "ui/window/geometry.h"

// Null when the file cannot be read, and for a picture without pixels.
OwnedPage LoadFirstPicture(const wchar_t* path);

// Leaves a raster picture of that size. Done once, so that painting never meets a huge picture or a vector one.
ResultCode ReduceToRaster(CImagePage& picture, SIZE size);
